// The view of the house: the thief stands still and the house moves past him; only the room he
// is in is lit and furnished.
#pragma once

#include "world/construction.h"

namespace world {

// Moves the house, its back-door overlay, its frame and the objects of its lit rooms.
void ScrollWorld(THouse& house, int dx, int dy);

// Lights the room and builds its objects anew; turns its guard towards the thief (`thiefX` is
// the thief's x) and shows the left wall the room has.
void ShowRoom(THouse& house, const WorldContext& context, int column, int row, float thiefX);

// Darkens the room and removes its objects.
void HideRoom(THouse& house, engine::TOmegaSprite& engine, int column, int row);

// Removes the whole house except the back-door overlay, which the caller frees.
void ClearHouse(THouse& house, engine::TOmegaSprite& engine);

}  // namespace world
