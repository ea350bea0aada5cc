// The clues a closed door gives: the lock plate of a locked door, in the colour of its key and
// with the shape of that key's bow, and the light under a door with a guard pacing behind it.
// The game draws both over the house's own door pictures; the help page teaches them with the
// same drawings.
#pragma once

#include <cairo.h>

#include <array>

#include "paint.h"

namespace databuilder {

// The keys' colours, as the keys, the key boards, the lock plates and the panel show them.
inline constexpr std::array<Color, 4> kKeyColors = {Hex(0xF2C94C), Hex(0xE5484D), Hex(0x4C8DF2),
                                                    Hex(0x45C27A)};

// A key's bow, the shape that tells the keys apart without their colours: a ring, a square, a
// triangle, a clover, `r` across from its middle at (cx, cy).
void KeyBow(cairo_t* cr, int key, double cx, double cy, double r, Color c);

// In a rules::LockPlateW x rules::LockPlateH tile.
void DrawLockPlate(cairo_t* cr, int key);
// In a rules::GuardLightW x rules::GuardLightH tile; frame 0..rules::GuardLightFrames - 1.
void DrawGuardLight(cairo_t* cr, int frame);

}  // namespace databuilder
