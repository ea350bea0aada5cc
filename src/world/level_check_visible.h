// The Visible rule: whatever the thief acts on (the safe, the key board, keys, doors, stairs, the
// lift, money, bonuses) must show most of itself in the lit room, whatever the room's random
// furniture and wherever its money lands. The Clear faces rule: the parts of those objects a
// player must see whole (rules/faces.h) show every pixel, covered by nothing drawn in front but
// the thief and the sweeping beam. Both measured on the game's own pictures, drawn as the game
// draws them: by depth, then in the order the room creates them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/image_list.h"
#include "engine/sprite.h"
#include "world/house.h"

namespace world {

// The least of its own pixels an object may show.
inline constexpr double kVisibleShare = 0.6;

struct VisibleObject {
    std::pair<int, int> Room;  // (row, column)
    std::string Object;        // "safe", "stairs down", "key 2", "money 1", ...
    double Share = 1;          // its worst share of its own pixels left showing
};

// A face of an object in a room, at the worst of the room's furniture choices.
struct FaceFigure {
    std::pair<int, int> Room;  // (row, column)
    std::string Part;          // "the safe's label", "key 2", ...
    int Pixels = 0;            // what the object draws of the part
    int Covered = 0;           // the most of those pixels anything in front hides
    std::string By;            // what hides them then: "furniture", "money and the stairs"...
};

struct VisibleFigures {
    bool Measured = false;  // false: no pictures with pixels to measure on
    VisibleObject Lowest;
    std::vector<VisibleObject> Hidden;  // every object below kVisibleShare
    std::vector<FaceFigure> Faces;      // every face of every room
};

// Measures every room of the house of `level`. The images must hold the game's pictures (their
// pixels are decoded as needed); the sprites borrowed from `engine` are freed again with
// RemoveDead. Without the pictures an object needs, nothing is measured.
VisibleFigures MeasureVisible(const THouse& house, int level, engine::TImageListCollection& images,
                              engine::TOmegaSprite& engine);

}  // namespace world
