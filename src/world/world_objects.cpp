/*
 * Each house object's constructor funnels through Dress, which sets the picture, the tile size,
 * the name, the collision mode, the position and the depth. The constructor then adds its own
 * scale, alpha, animation and starting frame. Pictures resolves images by name, and several names
 * come through LevelTable so one class draws differently per house. TMoney draws from the shared
 * Random in a fixed order, so a given seed places every pile the same way. Only TLaser and TValue
 * change themselves each step, in their Move.
 */
#include "world/world_objects.h"

#include "rules/furniture.h"
#include "rules/houses.h"
#include "world/house.h"
#include "world/level_table.h"

namespace world {
namespace {

// None leaves the sprite out of collisions, Rect collides by its box, and Pixels also turns on
// PixelCheck.
enum class Touch { None, Rect, Pixels };

// The steps every house object's constructor shares, in the order the game makes them: picture
// and its tile size, name, collision flags, place, depth. The class's own settings and its
// first frame follow.
void Dress(engine::TSprite& sprite, engine::TImageListItem* image, const std::string& name,
           Touch touch, float x, float y, int z) {
    sprite.SetImage(image);
    // The tile size is copied only when the picture was found; otherwise the sprite keeps whatever
    // size it had.
    if (image != nullptr) {
        sprite.SetWidth(image->TileWidth);
        sprite.SetHeight(image->TileHeight);
    }
    sprite.SetName(name);
    sprite.Collidable = touch != Touch::None;
    sprite.PixelCheck = touch == Touch::Pixels;
    sprite.SetX(x);
    sprite.SetY(y);
    sprite.SetZ(z);
}

// Loops frames 0 to count - 1; callers still set the first frame themselves afterwards.
void Animate(engine::TSimpleAnimSprite& sprite, int count) {
    sprite.AnimLoop = true;
    sprite.Animating = true;
    sprite.AnimStart = 0;
    sprite.AnimCount = count;
    sprite.AnimSpeed = 0.06f;
}

// Depth depends on the frame, and any frame outside the table gets 0. For example, a wide frame 5
// gets 40, while a thin frame 3 gets 50, the same depth as a door.
int InteriorDepth(int frame, bool wide) {
    if (wide) {
        if (frame >= 0 && frame <= 3) return 30;
        if (frame == 4) return 25;
        if (frame == 5) return 40;
        return 0;
    }
    if (frame >= 0 && frame <= 2) return 20;
    if (frame == 3) return 50;
    if (frame == 4 || frame == 5) return 15;
    if (frame == 6) return 45;
    return 0;
}

}  // namespace

// The number comes from LevelTable(Level).Level, not Level itself. For "walls" with a table level
// of 3, the name looked up is "level3walls".
engine::TImageListItem* Pictures::ForLevel(const std::string& what) const {
    return Find("level" + std::to_string(LevelTable(Level).Level) + what);
}

// Placed one room size per step from the scroll origin. Column 2, row 1 lands at (scrollX + 2 *
// kRoomSize, scrollY + kRoomSize).
Tmapsurf::Tmapsurf(engine::TOmegaSprite& engine, const Pictures& pictures, int scrollX, int scrollY,
                   int row, int column, int frame)
    : TSprite(engine) {
    Dress(*this, pictures.ForLevel("walls"), "house", Touch::None,
          static_cast<float>(scrollX + kRoomSize * column),
          static_cast<float>(scrollY + kRoomSize * row), 10);
    SetAnimPos(frame);
}

TDoor::TDoor(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y, bool open)
    : TSprite(engine) {
    Dress(*this, pictures.ForLevel("doors"), "door", Touch::Pixels, x, y, 50);
    // Frame 0 is closed and frame 1 is open.
    SetAnimPos(open ? 1 : 0);
}

TBackDoor::TBackDoor(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y,
                     int frame)
    : TSprite(engine) {
    Dress(*this, pictures.ForLevel("backdoors"), "backdoor", Touch::Pixels, x, y, 600);
    Visible = true;
    SetAlpha(150);
    SetAnimPos(frame);
}

TStairs::TStairs(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y, bool up)
    : TSprite(engine) {
    // One stairs picture serves every house.
    Dress(*this, pictures.Find("level1stairs"), up ? "stairsup" : "stairsdown", Touch::Pixels, x, y,
          150);
    // Up and down are frames 0 and 1 of the one shared picture.
    SetAnimPos(up ? 0 : 1);
}

TLift::TLift(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSprite(engine) {
    // The lift picture's name comes whole from the level table rather than through ForLevel.
    Dress(*this, pictures.Find(LevelTable(pictures.Level).LiftImage), "lift", Touch::Pixels, x, y,
          55);
    SetAnimPos(0);
}

TInterior::TInterior(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y,
                     int frame, bool wide)
    : TSprite(engine) {
    const rules::FurnitureKind kind =
        wide ? rules::FurnitureKind::Wide : rules::FurnitureKind::Thin;
    // The picture is per level and kind, and the depth comes from InteriorDepth for this frame.
    Dress(*this, pictures.Find(std::string(rules::FurniturePicture(pictures.Level, kind))), "inter",
          Touch::None, x, y, InteriorDepth(frame, wide));
    SetAnimPos(frame);
}

TKeysBoard::TKeysBoard(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSprite(engine) {
    Dress(*this, pictures.Find("keysboard"), "keysboard", Touch::Pixels, x, y, 35);
    SetAnimPos(0);
}

TKey::TKey(engine::TOmegaSprite& engine, const Pictures& pictures, int number, float x, float y)
    : TSprite(engine) {
    // Only the low two bits count, so key 5 acts as key 1: it gets frame 1, the name "key1" and
    // hook offset index 1.
    const int k = number & 3;
    Dress(*this, pictures.Find("keys"), "key" + std::to_string(k), Touch::Pixels,
          x + rules::KeyHookX[k], y + rules::KeyHookY[k], 45);
    SetAnimPos(k);
}

TMoney::TMoney(engine::TOmegaSprite& engine, const Pictures& pictures, Random& random, int kind,
               float x, float y)
    : TSprite(engine) {
    // The draws come in this order: x offset, y offset, then for kind 2 the size of the pile.
    const MoneyScatter& scatter = kMoneyScatter[kind == 1 || kind == 2 ? kind : 0];
    const int dx = scatter.Dx + random.random(scatter.DxSpread);
    const int dy = scatter.Dy + random.random(scatter.DySpread);
    int frame = kind == 1 ? 1 : 0;
    // A kind 2 pile gets frame 3 when the draw is 0, 1 or 2, and frame 2 when it is 3 or 4. The
    // name then follows the frame, such as "mon3".
    if (kind == 2) frame = random.random(5) < 3 ? 3 : 2;
    // Money collides by its box only, with no pixel check.
    Dress(*this, pictures.Find("money"), "mon" + std::to_string(frame), Touch::Rect, x + dx, y + dy,
          153);
    ScaleX = ScaleY = 0.6f;
    SetAnimPos(frame);
}

TSeif::TSeif(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSprite(engine) {
    Dress(*this, pictures.Find("seif"), "seif", Touch::Pixels, x, y, 20);
    SetAnimPos(0);
}

TPrizTime::TPrizTime(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSimpleAnimSprite(engine) {
    Dress(*this, pictures.Find("priztime"), "priztime", Touch::Pixels, x, y, 200);
    ScaleX = ScaleY = 0.8f;
    Animate(*this, 5);
    SetAnimPos(0);
}

TPrizLife::TPrizLife(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSimpleAnimSprite(engine) {
    Dress(*this, pictures.Find("prizlife"), "prizlife", Touch::Pixels, x, y, 151);
    ScaleX = ScaleY = 0.6f;
    Animate(*this, 5);
    SetAnimPos(0);
}

TGuy::TGuy(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSimpleAnimSprite(engine) {
    Dress(*this, pictures.Find("guy"), "guy", Touch::Pixels, x, y, 200);
    SetAnimPos(0);
}

TCat::TCat(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSimpleAnimSprite(engine) {
    Dress(*this, pictures.Find("cat"), "cat", Touch::Pixels, x, y, 200);
    Animate(*this, 21);
    SetAnimPos(0);
}

TLaser::TLaser(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSprite(engine) {
    Dress(*this, pictures.Find("laser"), "laser", Touch::Pixels, x, y, 300);
    SetAlpha(210);
    SetAnimPos(0);
}

void TLaser::Move(float) {
    // The beam flickers: frames 0 and 1 in turn, ten calls each.
    if (FlickerTick == 10) {
        SetAnimPos(AnimPos() + 1);
        if (AnimPos() == 2) SetAnimPos(0);
        FlickerTick = 0;
    }
    FlickerTick += 1;
    // With LaserMoving off the beam still flickers but stays where it is.
    if (!LaserMoving) return;
    // Down until it has travelled SweepLimit, up until it is back within 5 px of the top; each
    // turn moves it one pixel against its new way instead of a full step.
    if (SweepSpeed > 0) {
        if (SweepTravel < SweepLimit) {
            SweepTravel += SweepSpeed;
            SetY(static_cast<float>(Y() + SweepSpeed));
        } else {
            SweepSpeed = -SweepSpeed;
            SetY(Y() - 1);
        }
    } else if (SweepTravel > 5) {
        SweepTravel += SweepSpeed;
        SetY(static_cast<float>(Y() + SweepSpeed));
    } else {
        SweepSpeed = -SweepSpeed;
        SetY(Y() + 1);
    }
}

TSiren::TSiren(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSimpleAnimSprite(engine) {
    Dress(*this, pictures.Find("siren"), "siren", Touch::Pixels, x, y, 300);
    // Ready to wail: the alarm only switches Animating on.
    AnimLoop = true;
    Animating = false;
    AnimCount = 4;
    AnimSpeed = 0.06f;
    SetAnimPos(0);
}

TFonCell::TFonCell(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y,
                   Backdrop backdrop)
    : TSprite(engine) {
    Dress(*this, pictures.Find("fon"), "fon", Touch::Pixels, x, y, 15);
    Visible = true;
    int first = 0;
    // Each backdrop owns a run of kBackdropFrames frames, and the level picks the frame within its
    // run. Ground on level 3 gives 6 + 3 - 1 = 8.
    switch (backdrop) {
        case Backdrop::Sky:
            first = 0;
            break;
        case Backdrop::Ground:
            first = kBackdropFrames;
            break;
        case Backdrop::Earth:
            first = 2 * kBackdropFrames;
            break;
    }
    SetAnimPos(first + LevelTable(pictures.Level).Level - 1);
}

TThink::TThink(engine::TOmegaSprite& engine, const Pictures& pictures, float x, float y)
    : TSprite(engine) {
    // The bubble has no name and is offset 148 px left and 88 px up from the given point.
    Dress(*this, pictures.Find("think"), "", Touch::Pixels, x - 148, y - 88, 800);
    SetAlpha(0);  // the gameplay fades it in
    SetAnimPos(0);
}

TPlayerKeys::TPlayerKeys(engine::TOmegaSprite& engine, const Pictures& pictures, int number,
                         float x, float y)
    : TSprite(engine) {
    Dress(*this, pictures.Find("playerkeys"), "playerkeys", Touch::Pixels, x, y, 710);
    Visible = false;
    // The frame is the key's number.
    SetAnimPos(number);
}

void TValue::Move(float) {
    // Every even tick lowers the alpha by 5 and lifts the value 1 px. FadeTicks 20 gives 10 such
    // steps, a 50 alpha drop and a 10 px rise. The call after the last tick kills the sprite and
    // removes the dead at once.
    if (FadeTicks > 0) {
        if (FadeTicks % 2 == 0) {
            SetAlpha(Alpha() - 5);
            SetY(Y() - 1);
        }
        FadeTicks -= 1;
        return;
    }
    Kill();
    Engine().RemoveDead();
}

}  // namespace world
