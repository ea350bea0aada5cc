// What each of the six houses is (its grid, start room, time limit and per-level picture
// places): the table itself lives with the other rules of play.
#pragma once

#include "rules/houses.h"

namespace world {

using rules::kFramesPerSecond;
using rules::kLevelCount;
using rules::kLevels;
using rules::LevelInfo;

// The row of level 1..6; any other number reads as the nearest of them (Level is 7 once the
// last house is done, and nothing may index past the table).
const LevelInfo& LevelTable(int level);

}  // namespace world
