// Building a house on screen: its file read into the house map, the wall tiles, the back-door
// overlay, the objects of the rooms lit from the start and the cells that frame the house.
#pragma once

#include <string>

#include "engine/sprite.h"
#include "world/house.h"
#include "world/random.h"
#include "world/world_objects.h"

namespace world {

// What building the house needs besides the map: the sprite engine that owns the objects, the
// pictures and the house played, and the game's random generator.
struct WorldContext {
    engine::TOmegaSprite& Engine;
    Pictures Images;
    Random& Rng;

    int Level() const { return Images.Level; }
};

// One furniture piece of a layout: which picture, which frame (kEitherFrame: either of the first
// two, at random), where, and how far down it may land at random (DyRandom 0: nowhere else).
inline constexpr int kEitherFrame = -1;
struct FurniturePiece {
    bool Present;
    bool Wide;
    int Frame;
    int Dx, Dy;
    int DyRandom;
};
struct FurnitureLayout {
    FurniturePiece First, Second;
    bool SecondFirst;  // the second piece is created (and draws its random frame) first
};
// Layout `type`'s pieces; none for a type outside the table.
const FurnitureLayout& Furniture(int type);

// Builds the house of the context's level from its level file, found in `directory` (the game
// directory; empty for the working directory). The sprite engine must hold no house sprites.
// A level file that cannot be read is refused before anything is built: false, with a message
// that names the file, and the house map as it was.
bool SetupLevel(THouse& house, const WorldContext& context, std::string& error,
                const std::string& directory = "");

// Creates the objects of the room at (row, column) from its flags, at their places in the house
// as it is scrolled now.
void PlaceRoomObjects(THouse& house, const WorldContext& context, int row, int column);

// Appends the cells that frame the house: two columns each side, a row above, two below.
void PlaceBackgroundCells(THouse& house, const WorldContext& context);

}  // namespace world
