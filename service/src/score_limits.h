// The most a whole game can score, so that the service refuses scores no game can reach.
//
// Everything that adds to the score, counted for the largest house the level file allows
// (9 floors of 8 rooms) in each of the six houses:
// - money: each room holds at most one pile of each of its three kinds, worth at most 10, 30
//   and 100 (the third kind shows as 70 or 100); a taken pile does not come back, and a lost
//   life throws the level's money away;
// - the safe: 1000 x the house number when it is cracked;
// - time: 5 points per second left when the safe is cracked, from the house's limit plus one
//   minute for each time bonus, at most one per room;
// - the last house's money and safe bonus can be counted twice on the way to the name entry.
// Real houses are far smaller, so a real score stays well below this bound.
#pragma once

#include <cstdint>

#include "rules/houses.h"

namespace scores {

inline constexpr int64_t MaxRooms = 9 * 8;
inline constexpr int64_t MaxMoneyPerRoom = 10 + 30 + 100;
inline constexpr int64_t MaxMoneyPerHouse = MaxRooms * MaxMoneyPerRoom;
inline constexpr int64_t PointsPerSecond = 5;

constexpr int64_t ComputeMaxScore() {
    int64_t total = 0;
    for (int house = 1; house <= 6; ++house) {
        const int64_t seconds = rules::kLevels[house - 1].TimeLimitSeconds + MaxRooms * 60;
        total += MaxMoneyPerHouse + 1000 * house + seconds * PointsPerSecond;
    }
    return total + MaxMoneyPerHouse + 1000 * 6;  // the last house counted twice
}

inline constexpr int64_t MaxScore = ComputeMaxScore();
static_assert(MaxScore == 239110);

}  // namespace scores
