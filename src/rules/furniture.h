// Where each house's furniture comes from: every house has its own pair of pictures, the wide
// pieces and the thin ones, with the same tiles and frames in all six, so that one layout table
// furnishes every house and only the look changes. The game, the level checker (which measures
// what the furniture hides) and the data builder all take the names from here.
#pragma once

#include <array>
#include <string_view>

#include "rules/houses.h"

namespace rules {

enum class FurnitureKind { Wide, Thin };

inline constexpr int kWideFurnitureFrames = 6, kThinFurnitureFrames = 7;

// clang-format off
inline constexpr std::array<std::array<std::string_view, 2>, kLevelCount> kFurniturePictures{{
    {"level1wideinterior", "level1thininterior"},
    {"level2wideinterior", "level2thininterior"},
    {"level3wideinterior", "level3thininterior"},
    {"level4wideinterior", "level4thininterior"},
    {"level5wideinterior", "level5thininterior"},
    {"level6wideinterior", "level6thininterior"},
}};
// clang-format on

// The picture of `kind` in house `level`; any other number reads as the nearest house (the level
// is 7 once the last house is done).
constexpr std::string_view FurniturePicture(int level, FurnitureKind kind) {
    const int house = level < 1 ? 1 : level > kLevelCount ? kLevelCount : level;
    return kFurniturePictures[size_t(house - 1)][kind == FurnitureKind::Wide ? 0 : 1];
}

}  // namespace rules
