// The things in a house, each a sprite of its own class: wall tiles, doors, the back-door
// overlay, stairs, lifts, furniture, key boards, keys, money, the safe, bonuses, guards, cats,
// lasers and sirens, the background cells, and the small sprites of the playing screen (thought
// bubble, key icons, floating money values). Each builds itself from its picture, found by name;
// only the laser and the floating value move by themselves.
#pragma once

#include <string>

#include "engine/image_list.h"
#include "engine/sprite.h"
#include "world/random.h"

namespace world {

// Where house objects find their pictures, and which house is played: several pictures come
// once per level ("level3walls").
struct Pictures {
    const engine::TImageListCollection& Images;
    int Level = 1;

    engine::TImageListItem* Find(const std::string& name) const { return Images.FindImage(name); }
    // "level<n><what>" for the house played.
    engine::TImageListItem* ForLevel(const std::string& what) const;
};

// Wall tile frames.
constexpr int kWallOutside = 0, kWallOutsideGround = 1, kWallLit = 2, kWallDarkFirst = 3,
              kWallDarkCount = 5;

class Tmapsurf : public engine::TSprite {
public:
    Tmapsurf(engine::TOmegaSprite& engine, const Pictures& pictures, int scrollX, int scrollY,
             int row, int column, int frame);
};

class TDoor : public engine::TSprite {
public:
    TDoor(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y, bool open);
};

// The left wall of the room the thief is in, drawn over him: frame 0 no door, 1 a closed door,
// 2 an open one, 3 the house's entrance, 4 the outside wall of an upper floor.
class TBackDoor : public engine::TSprite {
public:
    TBackDoor(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y, int frame);
};

class TStairs : public engine::TSprite {
public:
    TStairs(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y, bool up);
};

class TLift : public engine::TSprite {
public:
    TLift(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

class TInterior : public engine::TSprite {
public:
    TInterior(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y, int frame,
              bool wide);
};

class TKeysBoard : public engine::TSprite {
public:
    TKeysBoard(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

class TKey : public engine::TSprite {
public:
    // (x, y) is the key board's hook row; each key hangs at its own place on it.
    TKey(engine::TOmegaSprite& engine, const Pictures& pictures, int number, float x, float y);
};

// Where a money pile may land from the room's money corner: its x and y offsets are the first
// plus random(spread). The level checker reads this to try every place a pile can take.
struct MoneyScatter {
    int Dx, DxSpread, Dy, DySpread;
};
constexpr MoneyScatter kMoneyScatter[3] = {{15, 30, 80, 40}, {30, 20, 80, 40}, {60, 10, 80, 40}};

class TMoney : public engine::TSprite {
public:
    // Kind 0..2; (x, y) is the room's money corner, the pile lands at random inside it. A kind 2
    // pile is the bigger "mon3" three times in five.
    TMoney(engine::TOmegaSprite& engine, const Pictures& pictures, Random& random, int kind,
           float x, float y);
};

class TSeif : public engine::TSprite {
public:
    TSeif(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

class TPrizTime : public engine::TSimpleAnimSprite {
public:
    TPrizTime(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

class TPrizLife : public engine::TSimpleAnimSprite {
public:
    TPrizLife(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

class TGuy : public engine::TSimpleAnimSprite {
public:
    TGuy(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

class TCat : public engine::TSimpleAnimSprite {
public:
    TCat(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

// A beam that flickers between its two frames and sweeps down and up the room.
class TLaser : public engine::TSprite {
public:
    TLaser(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
    void Move(float step) override;

    double SweepSpeed = 1.2;
    double SweepTravel = 0;
    double SweepLimit = 110;
    int32_t FlickerTick = 0;
    bool LaserMoving = true;
};

class TSiren : public engine::TSimpleAnimSprite {
public:
    TSiren(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

// What a cell around the house shows: the night sky (above and beside the house), the ground
// the house stands on (the row under it) or the earth below that. Each is one frame per level.
enum class Backdrop { Sky, Ground, Earth };
constexpr int kBackdropFrames = 6;  // frames of one kind, one per level

class TFonCell : public engine::TSprite {
public:
    TFonCell(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y,
             Backdrop backdrop = Backdrop::Sky);
};

// The thief's thought bubble ("no key"); (x, y) is where he thinks, the bubble sits above-left.
class TThink : public engine::TSprite {
public:
    TThink(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y);
};

// A key icon of the status panel, shown once the key is carried.
class TPlayerKeys : public engine::TSprite {
public:
    TPlayerKeys(engine::TOmegaSprite& engine, const Pictures& pictures, int number, float x,
                float y);
};

// A money value that rises and fades, then removes itself. Its creator sets picture, place and
// FadeTicks.
class TValue : public engine::TSprite {
public:
    using engine::TSprite::TSprite;
    void Move(float step) override;

    int32_t FadeTicks = 0;
};

}  // namespace world
