/*
 * Implements the thief sprite. The constructor places him at the fixed screen point in his level's
 * start room. Collide turns each contact from the engine's collision pass into a touch flag or a
 * touched number. WalkStep scrolls the house one pixel and keeps RoomOffset in step. Touch flags
 * only accumulate, so ClearTouches must run after each frame's flags have been read, or a contact
 * would seem to last. RemoveThought removes the thought bubble and clears the form's ThinkShown
 * flag.
 */
#include "game/player.h"

#include <cmath>

#include "app/form.h"
#include "app/states.h"
#include "game/game_state.h"
#include "world/level_table.h"
#include "world/view.h"
#include "world/world_objects.h"

namespace game {

namespace {

// The right-hand door is in reach within 5 pixels of offset 150, the left-wall one below 6.
constexpr int kDoorOffset = 150;
constexpr int kDoorReach = 6;
// A beam at or above this height passes over his head.
constexpr float kLowBeamY = 270.0f;

int TileWidth(const engine::TSprite& sprite) {
    // Falls back to the sprite's own Width() when it has no image.
    return sprite.Image() ? sprite.Image()->TileWidth : sprite.Width();
}

template <class T>
bool Is(engine::TSprite& sprite) {
    return dynamic_cast<T*>(&sprite) != nullptr;
}

}  // namespace

TPlayer::TPlayer(engine::TOmegaSprite& engine, app::TForm1& form)
    : TSimpleAnimSprite(engine), form_(form) {
    const world::LevelInfo& level = world::LevelTable(form.Level);
    Column = level.StartColumn;
    Floor = level.StartRow;
    SetImage(form.OmegaImageList1.FindImage("vor_idet"));
    SetName("Vor");
    SetAnimPos(0);
    Collidable = true;
    PixelCheck = true;
    PixelOnly = false;
    SetX(kThiefX);
    SetY(kThiefY);
    SetZ(500);
    AnimLoop = true;
    AnimCount = 8;
    AnimSpeed = 0.1f;
    form.ThinkShown = false;
}

void TPlayer::SetPicture(const char* name) {
    SetImage(form_.OmegaImageList1.FindImage(name));
    SetAnimPos(0);
}

void TPlayer::Collide(engine::TSprite& other, int, int) {
    // A low beam whose centre line crosses him sets off the alarm; he still touches the rest.
    if (Is<world::TLaser>(other) && other.Y() > kLowBeamY) {
        // Half the beam's width, halved in integers before widening: a width of 33 gives 16.
        const double h = TileWidth(other) / 2;
        const double d = double(X()) - other.X() - h;
        // Caught only when the beam's centre line, other.X() + h, lies strictly inside his span
        // (X, X + width). With X 300 and width 40, a centre from 301 to 339 sets off the alarm,
        // but a centre at exactly 300 does not.
        if (d < 0 && d > -TileWidth(*this)) app::EnterState(form_, app::ssAlarm);
    }
    if (Is<world::TMoney>(other)) {
        AtMoney = true;
        const std::string& name = other.Name();
        // Only the names mon0 to mon3 set the number; any other money name leaves the previous
        // TouchedMoney as it was.
        if (name.size() == 4 && name.compare(0, 3, "mon") == 0 && name[3] >= '0' && name[3] <= '3')
            TouchedMoney = name[3] - '0';
    }
    if (Is<world::TKey>(other)) {
        AtKey = true;
        const std::string& name = other.Name();
        if (name.size() == 4 && name.compare(0, 3, "key") == 0 && name[3] >= '0' && name[3] <= '3')
            TouchedKey = name[3] - '0';
        // A key sprite raises no other flag: the door, stairs and prize checks are skipped for
        // this contact.
        return;
    }
    if (Is<world::TDoor>(other) && other.X() > X() &&
        std::abs(RoomOffset - kDoorOffset) < kDoorReach) {
        AtDoor = true;
        return;
    }
    if (Is<world::TSeif>(other)) {
        AtSafe = true;
    } else if (Is<world::TPrizLife>(other)) {
        AtLifePrize = true;
    } else if (Is<world::TPrizTime>(other)) {
        AtTimePrize = true;
    } else if (Is<world::TBackDoor>(other) && RoomOffset < kDoorReach) {
        AtBackDoor = true;
    } else if (Is<world::TLift>(other) && other.X() - 20 < X() &&
               X() < other.X() + other.Width() - 60) {
        AtLift = true;
    } else if (Is<world::TStairs>(other) && other.X() - 20 < X() &&
               X() < other.X() + other.Width() - 50) {
        // Up and down stairs are told apart only by name; any other stairs name raises neither
        // flag.
        if (other.Name() == "stairsup") AtStairsUp = true;
        if (other.Name() == "stairsdown") AtStairsDown = true;
    }
}

void TPlayer::WalkStep(Direction direction) {
    RemoveThought(form_);
    world::THouse& house = Game(form_).House;
    if (direction == Direction::Right) {
        FacingRight = true;
        FacingLeft = false;
        MirrorX = false;
        // He may step while RoomOffset is at most WalkLimit, so he can reach WalkLimit + 1: with a
        // limit of 150, the last step goes from 150 to 151.
        if (house.Room(Floor, Column).WalkLimit >= RoomOffset) {
            Animating = true;
            // The house moves left one pixel, which shows him walking right; RoomOffset follows so
            // his place in the room stays known.
            world::ScrollWorld(house, -1, 0);
            RoomOffset += 1;
        }
    } else {
        FacingRight = false;
        FacingLeft = true;
        MirrorX = true;
        // Walking left stops at offset 0, the room's left edge, though he still turns to face
        // left.
        if (RoomOffset > 0) {
            Animating = true;
            world::ScrollWorld(house, +1, 0);
            RoomOffset -= 1;
        }
    }
}

void TPlayer::ClearTouches() {
    AtDoor = AtStairsUp = AtStairsDown = AtLift = AtBackDoor = false;
    AtKey = AtMoney = AtSafe = AtTimePrize = AtLifePrize = false;
}

void RemoveThought(app::TForm1& form) {
    // Returns at once when no bubble is marked shown, so calling this before every action costs
    // nothing.
    if (!form.ThinkShown) return;
    GameState& game = Game(form);
    if (game.ThinkBubble) game.ThinkBubble->Kill();
    game.ThinkBubble = nullptr;
    // The killed bubble is purged now, before the frame draws.
    form.OmegaSprite1.RemoveDead();
    form.ThinkShown = false;
}

}  // namespace game
