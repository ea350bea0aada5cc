// The design checker: beyond "can it be won", whether a house is worth playing. It measures
// what a player meets (how much of the house opens up, where money lies, what the best route
// earns and risks, how the furniture varies) and holds each house, and the six as a set, to
// the rules below. A house that breaks one is refused with the rule, the room and the figures.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "world/house.h"
#include "world/level_check.h"
#include "world/level_check_visible.h"
#include "world/level_table.h"

namespace world {

using RoomAt = std::pair<int, int>;  // (row, column)

struct DesignFigures {
    int Level = 0;
    // Rooms without a guard, and those of them the thief can enter without losing a life.
    int GuardFreeRooms = 0, OpenRooms = 0;
    std::vector<RoomAt> Sealed;
    // Money outside the guards' rooms, and the part of it lying in open rooms.
    int MoneyOutsideGuards = 0, MoneyInOpenRooms = 0;
    // Rooms he can reach without losing a life from which the safe no longer can be.
    std::vector<RoomAt> Traps;
    // All money he can reach without losing a life, and what the best-score route takes.
    int ReachableMoney = 0;
    RouteReport Fastest, Best;
    int LimitFrames = 0;  // the whole time limit
    // Guards' doors in the rooms the best-score route walks through, and lasers it crosses.
    int Hazards = 0;
    // Furniture layouts other than none, and the commonest (none included) with its rooms.
    int Layouts = 0, CommonestLayout = 0, CommonestRooms = 0, Rooms = 0;
    // What the thief acts on, as much as shows of it; measured only on the game's pictures.
    VisibleFigures Visible;
    // Every way into every laser room, with how long a thief standing there stays clear.
    std::vector<LaserArrival> Lasers;
    // Rooms the best-score route enters (the start room counts once) and the rooms it sees.
    int Entries = 0, DistinctRooms = 0;
    // The best-score route goes round a loop: it links two floors by two different ways.
    bool Loop = false;
    // Lifts the best-score route leaves alone though they are no quicker than the way beside
    // them: the room, the ride's frames and the other way's (-1: there is none).
    struct IdleLift {
        RoomAt Room;
        int RideFrames = 0, WayFrames = 0;
    };
    std::vector<IdleLift> IdleLifts;
    // The route that takes all the money it can.
    RouteReport FullLoot;

    double FastestShare() const;
    double BestShare() const;
    double FullLootShare() const;
    double EntriesPerRoom() const;
    // The fewest frames a thief standing where he arrives in a laser room stays clear of the
    // beam; kSafeForGood when no arrival is ever crossed, -1 when the house has no laser.
    int LaserSafe() const;
};

// The least time a thief who stands still where he comes into a laser room must have before
// the beam can reach him.
inline constexpr int kFairLaserFrames = 240;
// At most this many room entries for every room the best-score route sees.
inline constexpr double kMostEntriesPerRoom = 1.5;
// The share of the time limit the full-loot route may take, from the second house on. A route
// that enters rooms at most 1.5 times each cannot fill more than about 57% of the level table's
// limits in the smaller houses (16 rooms in 330 seconds), so the floor is half the clock.
inline constexpr double kFullLootLeast = 0.50, kFullLootMost = 0.85;

struct DesignProblem {
    // "Visible", "Clear faces", "Open", "No traps", "Worth exploring", "A curve", "Variety",
    // "Fair lasers", "Routes that flow", "A clock that bites"
    std::string Rule;
    std::string Detail;
};

DesignFigures MeasureDesign(const THouse& house, const LevelInfo& level,
                            const Figures& figures = {});

// The rules one house must keep on its own (those of the curve that name its level included).
std::vector<DesignProblem> HouseProblems(const DesignFigures& figures);

// The curve across the houses given, in the order of their levels: the fastest route's share of
// the time rises, and so do the hazards; the first laser the player meets can be watched from
// where he comes in.
std::vector<DesignProblem> CurveProblems(const std::vector<DesignFigures>& houses);

// The Clear faces figure as the table shows it: "clear_faces=C/F", C of the house's F faces
// covered at worst ("-" when nothing was measured).
std::string ClearFacesField(const VisibleFigures& visible);

// One line per house of name=value fields: every rule's figures.
std::string DesignTable(const std::vector<DesignFigures>& houses);

}  // namespace world
