// The level checker's figures taken from the game's own pictures.
#pragma once

#include "engine/image_list.h"
#include "engine/sprite.h"
#include "world/level_check.h"

namespace world {

// The tile widths of the pictures a route depends on, for the house of `level`; a picture the
// library lacks keeps the default size. Given a sprite engine, and pictures that have their
// textures, the contacts with the keys and the safe are measured as the game decides them, by
// the pixel test: the sprites it borrows for that are freed again, with RemoveDead.
Figures FiguresFromImages(const engine::TImageListCollection& images, int level,
                          engine::TOmegaSprite* engine = nullptr);

}  // namespace world
