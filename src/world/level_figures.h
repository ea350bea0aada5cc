// The level checker's picture sizes taken from the game's own pictures.
#pragma once

#include "engine/image_list.h"
#include "world/level_check.h"

namespace world {

// The tile widths of the pictures a route depends on, for the house of `level`; a picture the
// library lacks keeps the default size.
Figures FiguresFromImages(const engine::TImageListCollection& images, int level);

}  // namespace world
