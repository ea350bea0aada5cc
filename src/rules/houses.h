// The six houses as the game knows them, and where objects sit in a room: one definition that
// the game, the level checker, the data builder (which draws the pictures to fit) and the score
// service (which bounds the scores a game can reach) all read.
#pragma once

#include <array>

namespace rules {

// What each of the six houses is: its file, its grid, where the view starts, where the
// per-level pictures sit in a room, where the thief starts and how long he has.
struct LevelInfo {
    int Level;
    const char* File;  // relative to the game directory
    int LastRow, LastCol;
    int ScrollX, ScrollY;          // the view's origin at the start: the start room at (340, 190)
    int RoomYShift;                // added to every room's RoomY (level 5 lifts its objects 4 px)
    int BackDoorX, BackDoorFrame;  // the back-door overlay at (BackDoorX, 190)
    int DoorDx, DoorDy;            // the right-hand door inside its room
    int LiftDy;
    int LaserDy;  // laser and siren
    const char* LiftImage;
    int StartRow, StartColumn;  // the thief's start room
    int TimeLimitSeconds;
};

constexpr int kLevelCount = 6;
constexpr int kFramesPerSecond = 120;

// clang-format off
inline constexpr std::array<LevelInfo, kLevelCount> kLevels{{
    {1, "Data/level1.vmap", 2, 4,  140, -210,  0, 269, 3, 145, 60,  5, 15, "level1lift", 2, 1, 300},
    {2, "Data/level2.vmap", 3, 4,  140,  -10,  0, 269, 4, 145, 37,  3,  8, "level2lift", 1, 1, 330},
    {3, "Data/level3.vmap", 4, 4, -260, -610,  0, 269, 1, 145, 37,  3,  8, "level2lift", 4, 3, 360},
    {4, "Data/level4.vmap", 4, 5,  -60, -610,  0, 269, 1, 152, 42,  5, 15, "level1lift", 4, 2, 420},
    {5, "Data/level5.vmap", 5, 5, -264, -410, -4, 264, 1, 152, 42, 10, 15, "level1lift", 3, 3, 480},
    {6, "Data/level6.vmap", 6, 6, -660, -610,  0, 260, 1, 142, 61,  2, 15, "level1lift", 4, 5, 500},
}};
// clang-format on

// The key board hangs at room (10, 45). The keys hang in a row from room (15, 50), each from
// its own hook, so that the board picture's hooks and the keys the game places meet.
inline constexpr int KeysBoardX = 10, KeysBoardY = 45;
inline constexpr int KeyRowX = 15, KeyRowY = 50;
inline constexpr std::array<int, 4> KeyHookX{5, 17, 30, 43};
inline constexpr std::array<int, 4> KeyHookY{10, 25, 10, 25};

// The laser beam hangs at room x 45. The alarm goes off when the middle of the beam lies inside
// the thief's picture, so its width decides which stretch of the room it guards: 50 pixels
// guard the middle (RoomOffset 21..109), clear of where he stands when he comes through either
// door (0 and 129) and of the doors themselves.
inline constexpr int LaserX = 45;
inline constexpr int LaserWidth = 50;

}  // namespace rules
