// The house map: a grid of at most 9 x 9 cells, rows from the top floor down, column 0 the strip
// outside the entrance wall, rooms in columns 1..LastCol. One THouse lives from level to level;
// everything in the house world and the gameplay reads and changes it.
#pragma once

#include <cstdint>
#include <vector>

namespace world {

class Tmapsurf;
class TInterior;
class TDoor;
class TBackDoor;
class TLift;
class TStairs;
class TKey;
class TKeysBoard;
class TMoney;
class TGuy;
class TCat;
class TSeif;
class TPrizTime;
class TPrizLife;
class TLaser;
class TSiren;
class TFonCell;

constexpr int kGridRows = 9;
constexpr int kGridColumns = 9;
constexpr int kRoomSize = 200;
constexpr int kKeyCount = 4;
constexpr int kMoneyKinds = 3;         // money slots of a room; kinds 2 and 3 share the third
constexpr int kFurnitureLayouts = 17;  // InteriorType 0..16

// One cell of the grid; every field starts at zero. Fields marked "file" come from the level file;
// the sprite references are valid only while the room is Lit and the matching flag is set.
struct TRoom {
    int32_t WalkLimit = 0;     // largest offset from which the thief may still step right
    int32_t InteriorType = 0;  // file: furniture layout 0..16
    int32_t InteriorLast = 0;  // index of the last furniture piece, -1 for none
    TInterior* Interiors[2] = {};
    TDoor* DoorSprite = nullptr;
    TLift* LiftSprite = nullptr;
    TStairs* StairsUpSprite = nullptr;
    TStairs* StairsDownSprite = nullptr;
    TKey* KeySprites[kKeyCount] = {};
    TKeysBoard* KeysBoardSprite = nullptr;
    int32_t HasKeysBoard = 0;                // file
    int32_t KeyPresent[kKeyCount] = {};      // file; cleared when the key is taken
    int32_t MoneyPresent[kMoneyKinds] = {};  // file; cleared when the pile is taken
    TMoney* MoneySprites[kMoneyKinds] = {};
    int32_t HasGuard = 0;  // file
    int32_t HasCat = 0;    // file
    TGuy* GuardSprite = nullptr;
    TCat* CatSprite = nullptr;
    bool HasDoor = false;          // file: a door in the right wall, to the room at column + 1
    bool HasStairsUp = false;      // file: stairs to the room at row - 1
    bool HasStairsDown = false;    // file: stairs to the room at row + 1
    bool HasLift = false;          // file
    int32_t LiftDestColumn = 0;    // file
    int32_t LiftDestFloor = 0;     // file
    bool DoorOpen = false;         // file; set when the thief opens the door
    int32_t DoorKey = 0;           // file: key 0..3 that unlocks the right-hand door, -1 for none
    bool Lit = false;              // file; changed by ShowRoom and HideRoom
    int32_t RoomY = 0, RoomX = 0;  // house coordinates of the top-left corner
    int32_t WallVariant = 0;       // dark wall frame 3..7
    int32_t HasSafe = 0;           // file
    TSeif* SafeSprite = nullptr;
    bool HasTimePrize = false;  // file; cleared when taken
    bool HasLifePrize = false;  // file; cleared when taken
    TPrizTime* TimePrizeSprite = nullptr;
    TPrizLife* LifePrizeSprite = nullptr;
    bool HasLaser = false;  // file
    TLaser* LaserSprite = nullptr;
    TSiren* SirenSprite = nullptr;
};

struct THouse {
    int32_t ScrollX = 0, ScrollY = 0;  // screen position of cell (row 0, column 0)
    Tmapsurf* Tiles[kGridRows][kGridColumns] = {};
    TRoom Rooms[kGridRows][kGridColumns] = {};
    int32_t LastRow = 0;  // the ground floor
    int32_t LastCol = 0;  // the rightmost room column

    // Kept with the house they belong to rather than as loose globals: the back-door overlay of
    // the level running, the cells that frame the house, and which way the guard of the last
    // room shown faces (the caught state picks its shooting frames by it).
    TBackDoor* BackDoorSprite = nullptr;
    std::vector<TFonCell*> BackgroundCells;
    bool GuardFacesLeft = false;

    TRoom& Room(int row, int column) { return Rooms[row][column]; }
    const TRoom& Room(int row, int column) const { return Rooms[row][column]; }
};

}  // namespace world
