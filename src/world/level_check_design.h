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

    double FastestShare() const;
    double BestShare() const;
};

struct DesignProblem {
    std::string Rule;  // "Visible", "Open", "No traps", "Worth exploring", "A curve", "Variety"
    std::string Detail;
};

DesignFigures MeasureDesign(const THouse& house, const LevelInfo& level,
                            const Figures& figures = {});

// The rules one house must keep on its own (those of the curve that name its level included).
std::vector<DesignProblem> HouseProblems(const DesignFigures& figures);

// The curve across the houses given, in the order of their levels: the fastest route's share of
// the time rises, and so do the hazards.
std::vector<DesignProblem> CurveProblems(const std::vector<DesignFigures>& houses);

// A header line and one line per house: every rule's figures.
std::string DesignTable(const std::vector<DesignFigures>& houses);

}  // namespace world
