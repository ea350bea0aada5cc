/*
 * Maps a level number onto its table row, clamping to 1..kLevelCount.
 */
#include "world/level_table.h"

#include <algorithm>

namespace world {

const LevelInfo& LevelTable(int level) { return kLevels[std::clamp(level, 1, kLevelCount) - 1]; }

}  // namespace world
