// Where the pictures' contents must sit so that play works on them. The game places every object
// by its top-left corner and decides most contacts on the pictures' pixels, so these numbers are
// the contract between the drawings and the rules of play. Room coordinates are pixels from the
// top-left corner of a 200x200 room; the current room's left edge is at screen x 340 - RoomOffset
// (336 on level 5) and its top at screen y 190.
#pragma once

#include <array>

#include "rules/faces.h"
#include "rules/houses.h"

namespace databuilder::geo {

// --- Rooms (the levelNwalls frames) ---
constexpr int kRoom = 200;
constexpr int kCeilingBottom = 10;    // the ceiling slab, cut open: 0..10
constexpr int kBackWallBottom = 140;  // the back wall meets the floor; the floor recedes above 190
constexpr int kFloorLine = 185;       // where feet stand: thief, guard, cat, doors, lifts
constexpr int kFloorFront = 190;      // the floor slab, cut open: 190..200
constexpr int kPartition = 5;         // side walls 0..5 and 195..200; rooms share 10 pixels of wall

// --- The thief: every picture of him shares one tile so that a change of picture never moves
// him. He stands at screen (300, 260), so his tile's top is room y 70; his feet stand on the
// floor line, 115 pixels lower.
constexpr int kThiefW = 90;
constexpr int kThiefH = kFloorLine - 70;  // 115
// The middle of his body, facing right (the pictures face right; the game mirrors them).
// Lining up with stairs puts the stairs' left edge 15 pixels left of his tile when he faces
// right and 5 pixels right of it when he faces left; for both to centre him on the stairs the
// body sits 10 pixels left of the tile's middle: 2 * 35 = 90 - 20.
constexpr int kThiefBodyX = kThiefW / 2 - 10;  // 35
// Facing right he must touch a door that starts at room x 152 while standing at RoomOffset 145
// (screen x 347 on level 4, tile x 47): the flashlight he holds forward reaches tile x 60 in
// every walking frame, his body tile x 53.
constexpr int kThiefReach = 60;

// --- Stairs ("level1stairs": 0 up at room (60, 0), 1 down at (60, 30)) ---
constexpr int kStairsX = 60;
// Stairs are as wide as the thief's tile plus 10 so that the lining-up centres him (see above).
// He may use them while stairs x - 20 < his x < stairs x + width - 50, that is RoomOffset
// 81..139: a stretch in the middle of the room, clear of the door (145..151).
constexpr int kStairsW = kThiefW + 10;  // 100
constexpr int kStairsH = 190;

// --- Lifts ("level1lift", "level2lift": 0 closed .. 3 open, at room (15, lift dy)) ---
// Usable while lift x - 20 < his x < lift x + width - 60: RoomOffset 36..104; the doorway is
// centred so that he stands in it from either side.
constexpr int kLiftW = 110;
constexpr int kLiftH = 182;  // from the lift's dy (2..10) down to the floor line

// --- Doors ("levelNdoors": 0 closed, 1 open), in the room's right wall at the level's offset.
// Touched only at RoomOffset 145..151 (the rule); the door's left jamb is solid from its top to
// the floor so that his flashlight meets it there.
constexpr int kDoorW = 46;

// --- The back-door overlay ("levelNbackdoors", at screen (x, 190), in front of the thief at half
// opacity): it stands over the wall between the current room and the one on its left.
constexpr int kBackDoorW = 90;
constexpr int kBackDoorH = kRoom;

struct LevelGeometry {
    int DoorX;         // door's room x
    int DoorTop;       // door's top in wall coordinates (level 5 places objects 4 pixels higher)
    int BackDoorLeft;  // the overlay's screen x
    int RoomLeftInOverlay;  // where the current room's left edge falls in the overlay
    int LiftY;
    int LaserY;
};
// Drawn to fit where the game places each house's doors, lifts and lasers. The current room's
// left edge stands at screen x 340 (level 5's rooms sit 4 pixels further left and up).
constexpr LevelGeometry Geometry(const rules::LevelInfo& level) {
    const int roomLeft = 340 + level.RoomYShift;
    return {level.DoorDx,    level.DoorDy + level.RoomYShift,
            level.BackDoorX, roomLeft - level.BackDoorX,
            level.LiftDy,    level.LaserDy};
}
constexpr std::array<LevelGeometry, rules::kLevelCount> kLevels = {
    Geometry(rules::kLevels[0]), Geometry(rules::kLevels[1]), Geometry(rules::kLevels[2]),
    Geometry(rules::kLevels[3]), Geometry(rules::kLevels[4]), Geometry(rules::kLevels[5])};
constexpr int DoorHeight(int level) { return kFloorLine + 1 - kLevels[level - 1].DoorTop; }
// The left neighbour's door, as the overlay shows it.
constexpr int BackDoorX(int level) {
    return kLevels[level - 1].RoomLeftInOverlay - kRoom + kLevels[level - 1].DoorX;
}

// --- Objects (tile sizes; positions are the game's) ---
constexpr int kFonSide = 200;
// Each house's furniture (rules/furniture.h): wide pieces at y 75 stand on the floor.
constexpr int kWideW = 150, kWideH = 110;
constexpr int kThinW = 60, kThinH = 110;
constexpr int kBoardW = 76, kBoardH = 66;  // "keysboard" at (10, 45)
// "keys" hang from the board's hooks: key k's tile starts at board (10, 15), (22, 30), (35, 15),
// (48, 30); the hook is at the middle of the key's top.
constexpr int kKeyW = 16, kKeyH = 30;
constexpr std::array<int, 2> KeyOnBoard(int k) {
    return {rules::KeyRowX + rules::KeyHookX[k] - rules::KeysBoardX,
            rules::KeyRowY + rules::KeyHookY[k] - rules::KeysBoardY};
}
constexpr std::array<std::array<int, 2>, 4> kKeyOnBoard = {KeyOnBoard(0), KeyOnBoard(1),
                                                           KeyOnBoard(2), KeyOnBoard(3)};

constexpr int kMoneyW = 60, kMoneyH = 70;   // drawn at 0.6; the rectangle of the tile is touched
constexpr int kSafeW = 80, kSafeH = 140;    // at (20, 40): the safe stands on the floor, room y 180
constexpr int kPrizeTimeSide = 64;          // at (60, 120), drawn at 0.8, floating
constexpr int kPrizeLifeSide = 80;          // at (10, 100), drawn at 0.6, floating
constexpr int kGuardW = 90, kGuardH = 110;  // at (10, 75): feet on the floor line
constexpr int kCatW = 70, kCatH = 105;      // at (15, 80)
// "laser" at (45, laser dy), sweeping down 110 pixels: the beam runs from its emitter to its
// receiver across the stretch of the room it guards (see rules::LaserWidth).
constexpr int kLaserW = rules::LaserWidth, kLaserH = 8;
constexpr int kSirenW = 32, kSirenH = 24;  // at (10, laser dy), beside the beam's rail
// "think" at (192, 192) while the thief stands at (300, 260): its tail ends at his head.
constexpr int kThinkW = 150, kThinkH = 90;
constexpr int kValueW = 70, kValueH = 30;
constexpr int kHeartSide = 32;
constexpr int kPlayerKeyW = 30, kPlayerKeyH = 40;  // panel slots 32 apart from (664, 390)

// --- Faces (rules/faces.h): each part lies inside its picture's tile.
constexpr bool Inside(const rules::FaceRect& r, int w, int h) {
    return r.X >= 0 && r.Y >= 0 && r.W > 0 && r.H > 0 && r.X + r.W <= w && r.Y + r.H <= h;
}
static_assert(Inside(rules::SafeDial, kSafeW, kSafeH) && Inside(rules::SafeLabel, kSafeW, kSafeH));
static_assert(Inside(rules::KeyWhole, kKeyW, kKeyH));
static_assert(Inside(rules::StairsUpFoot, kStairsW, kStairsH) &&
              Inside(rules::StairsUpHead, kStairsW, kStairsH) &&
              Inside(rules::StairsDownWell, kStairsW, kStairsH));
// The flight up rises from where the back wall meets the floor to the ceiling's hatch; the
// stairwell down, drawn 30 pixels lower, opens in the floor below the flight's foot (so that in
// a room with both, the flight in front leaves it clear) and ends at the floor slab.
static_assert(rules::StairsUpFoot.Y + rules::StairsUpFoot.H == kBackWallBottom &&
              rules::StairsUpHead.Y == 0 && rules::StairsUpHead.H > kCeilingBottom);
static_assert(rules::StairsDownWell.Y + 30 >= kBackWallBottom &&
              rules::StairsDownWell.Y + rules::StairsDownWell.H == kFloorFront - 30);
// The last key on the board hangs over the stairs' left edge: where it hangs, their pictures
// draw nothing left of this column (the flight's stringer, 4 pixels wide, outside its treads).
constexpr int kStairsKeyClear = rules::KeyRowX + rules::KeyHookX[3] + kKeyW - kStairsX;
static_assert(rules::StairsUpFoot.X - 4 >= kStairsKeyClear &&
              rules::StairsUpFoot.X + rules::StairsUpFoot.W / 2 == kStairsW / 2 &&
              rules::StairsUpHead.X + rules::StairsUpHead.W / 2 == kStairsW / 2);
// The lift's doors stand in the middle of its frame, under the floor indicator.
static_assert(Inside(rules::LiftDoors, kLiftW, kLiftH) &&
              rules::LiftDoors.X + rules::LiftDoors.W / 2 == kLiftW / 2);
static_assert(Inside(rules::TimeSign, kPrizeTimeSide, kPrizeTimeSide) &&
              Inside(rules::LifeSign, kPrizeLifeSide, kPrizeLifeSide));

// --- Screens ---
constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kPanelW = 150;  // at (650, 0)

}  // namespace databuilder::geo
