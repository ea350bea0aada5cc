// The level checker: proves a house can be won, and shows how. From the level's start room it
// plays by the rules of the game (doors open when unlocked or when their key is held, keys are
// taken where they lie, a door into a guard's room loses a life while stairs and lifts do not,
// a low laser beam must be passed while it is up) and finds the fastest route that cracks the
// safe, counted in frames: one per pixel walked and the fixed length of every action.
#pragma once

#include <bitset>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "rules/houses.h"
#include "world/house.h"
#include "world/level_table.h"

namespace world {

constexpr int kMaxRoomOffset = 151;  // the farthest the thief walks into a room

// Room offsets 0..151 at which something happens.
using Offsets = std::bitset<kMaxRoomOffset + 1>;

// Where the thief touches an object: the offsets facing right, and facing left.
struct Contact {
    Offsets Right, Left;
};

// What decides where the thief touches what. The widths are the tiles of the pictures (the
// defaults are those the game's pictures are drawn to); from them the route estimates its
// contacts: an object must overlap the middle half of the thief's picture by three quarters of
// the narrower of the two. Contacts measured on the pictures themselves replace the estimate.
struct Figures {
    int Thief = 90;
    int Stairs = 100;
    int Lift = 110;
    int Key = 16;
    int Money = 60;
    int SafeWidth = 80;
    int TimePrize = 64;
    int LifePrize = 80;
    int Laser = rules::LaserWidth;
    std::optional<Contact> KeyContacts[kKeyCount];
    std::optional<Contact> SafeContact;
};

enum class StepKind : uint8_t {
    Walk,  // hold the arrow key until Offset is reached, then let go
    Wait,  // stand still while a laser beam passes
    OpenDoor,
    UnlockDoor,
    ThroughDoor,  // Ctrl at the right-hand door
    OpenBackDoor,
    UnlockBackDoor,
    ThroughBackDoor,  // Ctrl at the left-wall door
    Lift,             // Ctrl
    StairsUp,         // Up
    StairsDown,       // Down
    TakeKey,
    TakeMoney,
    CrackSafe,  // Space
};

const char* StepName(StepKind kind);

struct RouteStep {
    StepKind Kind = StepKind::Walk;
    int Row = 0, Column = 0;  // the room the step starts in
    int Offset = 0;           // Walk: the offset walked to; any other: where the thief stands
    bool FacingRight = true;  // which way he faces after the step
    int Object = 0;           // TakeKey: key 0..3; TakeMoney: money slot 0..2
    int Frames = 0;           // what the step takes, the frame that starts an action included
};

struct RouteReport {
    bool Found = false;  // the safe can be reached
    std::vector<RouteStep> Steps;
    int Frames = 0;       // the whole route
    int LimitFrames = 0;  // 60 percent of the level's time limit
    int Money = 0;        // money taken on the way (the third slot counted as 70)
    int HouseMoney = 0;   // all money lying in the house, counted the same way
    int Score = 0;        // the house's part of the final score, the third pile counted as 70
    std::string Problem;  // why the house fails the check; empty when it passes

    bool Passes() const { return Problem.empty(); }
};

// Checks the house map (rooms as read from the level's file) of `level`: the fastest route, which
// goes straight for the safe with the keys it needs and takes no money. Its Problem says why the
// house cannot be won, or that this route takes more than 60 percent of the time limit.
RouteReport CheckLevel(const THouse& house, const LevelInfo& level, const Figures& figures = {});

// The route that takes all the money it can (outside lasers' and guards' rooms) and then cracks
// the safe, as quickly as it can: what a greedy player needs of the clock.
RouteReport FullLootRoute(const THouse& house, const LevelInfo& level, const Figures& figures = {});

// A way into a laser room, and how long a thief who stands still where he arrives stays clear
// of the beam, which starts its sweep afresh when he enters.
struct LaserArrival {
    int Row = 0, Column = 0;
    std::string Way;     // "the left door", "the stairs from below", "the lift from (2,3)", ...
    int Offset = 0;      // where he stands
    int SafeFrames = 0;  // playing frames before the alarm; kSafeForGood when it never comes
};
inline constexpr int kSafeForGood = std::numeric_limits<int>::max();

// Every way into every laser room of the house, each at the spot where it leaves him least
// time (a lift leaves him where he stood in it).
std::vector<LaserArrival> LaserArrivals(const THouse& house, const LevelInfo& level,
                                        const Figures& figures = {});

// Frames of the quickest way from the lift of room (row, column) to the room it leads to with
// the lift taken away, every door open and no guard or laser in the way; -1 when there is none.
int WayWithoutLift(const THouse& house, const LevelInfo& level, int row, int column,
                   const Figures& figures = {});

// Frames of a lift ride, the frame that starts it included.
int LiftRideFrames();

// The route that ends the house with the highest final score: the money, the safe's points and
// five for every second left. It takes the fastest way between rooms and picks the rooms with
// money worth their detour, by trying each in every place of the route and keeping what scores
// more, until nothing does.
RouteReport BestScoreRoute(const THouse& house, const LevelInfo& level,
                           const Figures& figures = {});

constexpr int kSafePoints = 1000;  // times the level's number
constexpr int kBigPileExtra = 30;  // a third-slot pile that came up 100 rather than 70

// Frames the game takes beyond the route's count. Letting go of an arrow key leaves its flag
// set, and the playing frame reads one such flag per standing frame before any action key. The
// route lets go once before an action; a walk that turns straight round leaves both arrows'
// flags, so the action waits one frame more.
int TurnFrames(const RouteReport& route);

// The final score's part from a house played by `route` in the game's own frames and clock,
// `bigPiles` of its third-slot piles having come up 100.
int PredictedScore(const RouteReport& route, const LevelInfo& level, int bigPiles = 0);

// One line per step, then the totals.
std::string DescribeRoute(const RouteReport& report);

}  // namespace world
