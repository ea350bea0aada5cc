// The faces of what the thief acts on: the parts of its picture a player must see whole to know
// what it is and where to use it (the safe's dial and label, each key, where a flight of stairs
// starts and where it leads, the lift's doors, the bonuses' signs). Regions are rectangles in
// picture pixels from the top-left corner of the object's frame. The data builder draws each part
// inside its region, and the level checker refuses a house where anything drawn in front of the
// object (furniture, money, a guard, other objects) covers a pixel the part draws there.
#pragma once

#include <array>

namespace rules {

struct FaceRect {
    int X, Y, W, H;

    constexpr bool Contains(int x, int y) const {
        return x >= X && x < X + W && y >= Y && y < Y + H;
    }
};

// "seif": the combination dial, and the plate with its name above it.
inline constexpr FaceRect SafeDial{27, 67, 26, 26};
inline constexpr FaceRect SafeLabel{22, 48, 36, 15};
// "keys": every key whole, on its board or wherever it hangs.
inline constexpr FaceRect KeyWhole{0, 0, 16, 30};
// "level1stairs" frame 0, the flight up: its foot (the first treads, between the stringers, and
// the arrow up), where he steps on, and the hatch in the ceiling it leads to.
inline constexpr FaceRect StairsUpFoot{18, 100, 64, 40};
inline constexpr FaceRect StairsUpHead{22, 0, 56, 14};
// Frame 1, the stairwell down: the opening in the floor where he steps on, its first steps and
// the arrow down. (Its balustrade is only a rail: in a room with both, the flight up stands in
// front of it.)
inline constexpr FaceRect StairsDownWell{10, 110, 80, 50};
// "level1lift", "level2lift": the sliding doors, closed and opening.
inline constexpr FaceRect LiftDoors{14, 28, 82, 150};
// "priztime": the clock face with its "+1:00"; "prizlife": the heart with its "+1".
inline constexpr FaceRect TimeSign{11, 13, 42, 42};
inline constexpr FaceRect LifeSign{13, 15, 54, 50};

// Which object a face belongs to, and what the checker calls it.
enum class FaceOwner { Safe, Key, StairsUp, StairsDown, Lift, TimeBonus, LifeBonus };
struct Face {
    FaceOwner Owner;
    const char* Name;  // "the safe's dial"; a key's face is named by its key
    FaceRect Rect;
    // Whether what he picks up (money, the bonuses) hides it when in front. The small things
    // count everything; the stairs and the lift are fixtures the size of the thief, at whose
    // foot a pile or a bonus may lie: he takes it on his way, and the Visible rule bounds what
    // it hides.
    bool PickupsHide;
};

inline constexpr std::array<Face, 9> kFaces{{
    {FaceOwner::Safe, "the safe's dial", SafeDial, true},
    {FaceOwner::Safe, "the safe's label", SafeLabel, true},
    {FaceOwner::Key, "key", KeyWhole, true},
    {FaceOwner::StairsUp, "the stairs up's foot", StairsUpFoot, false},
    {FaceOwner::StairsUp, "the stairs up's head", StairsUpHead, false},
    {FaceOwner::StairsDown, "the stairwell down", StairsDownWell, false},
    {FaceOwner::Lift, "the lift's doorway", LiftDoors, false},
    {FaceOwner::TimeBonus, "the time bonus's sign", TimeSign, true},
    {FaceOwner::LifeBonus, "the life bonus's sign", LifeSign, true},
}};

}  // namespace rules
