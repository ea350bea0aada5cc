#include "game/clues.h"

#include <string>

#include "app/form.h"
#include "game/game_state.h"
#include "game/player.h"
#include "rules/clues.h"
#include "world/level_table.h"

namespace game {

namespace {

// Just over the right-hand door (depth 50); over the back-door overlay (600), which draws the
// left-wall door in front of the thief.
constexpr int kOverDoor = 51, kOverBackDoor = 601;

engine::TSprite* Made(app::TForm1& form, engine::TSprite* sprite, const char* picture, int z) {
    engine::TImageListItem* image = form.OmegaImageList1.FindImage(picture);
    sprite->SetImage(image);
    if (image != nullptr) {
        sprite->SetWidth(image->TileWidth);
        sprite->SetHeight(image->TileHeight);
    }
    sprite->SetName(picture);
    sprite->SetZ(z);
    return sprite;
}

void Place(engine::TSprite& sprite, float x, float y, int alpha) {
    sprite.SetX(x);
    sprite.SetY(y);
    sprite.SetAlpha(alpha);
    sprite.Visible = true;
}

void Hide(engine::TSprite* sprite) {
    if (sprite != nullptr) sprite->Visible = false;
}

// The clues of one door: the door in the right wall of room (row, column), seen from that room
// (`left` false) or from the room on its right (`left` true).
void ShowClues(app::TForm1& form, DoorClues& clues, int row, int column, bool left) {
    GameState& game = Game(form);
    world::THouse& house = game.House;
    const bool inHouse = row >= 0 && row <= house.LastRow && column >= 1 && column <= house.LastCol;
    const world::TRoom* room = inHouse ? &house.Room(row, column) : nullptr;
    const bool closed = room != nullptr && room->HasDoor && !room->DoorOpen;
    const bool locked = closed && room->DoorKey >= 0 && room->DoorKey <= 3;
    // The room the door leads into: the thief's, or the one on the right.
    const world::TRoom* beyond = nullptr;
    if (left)
        beyond = room;
    else if (inHouse && column + 1 <= house.LastCol)
        beyond = &house.Room(row, column + 1);
    const bool guarded = closed && beyond != nullptr && beyond->HasGuard != 0;
    if (!locked) Hide(clues.Plate);
    if (!guarded) Hide(clues.Light);
    if (!locked && !guarded) return;

    // Where the house puts this door's picture, whether its room is lit or not.
    const world::LevelInfo& info = world::LevelTable(form.Level);
    engine::TImageListItem* door =
        form.OmegaImageList1.FindImage("level" + std::to_string(info.Level) + "doors");
    const float doorW = door != nullptr ? float(door->TileWidth) : 0.0f;
    const float doorH = door != nullptr ? float(door->TileHeight) : 0.0f;
    const float x = float(house.ScrollX + room->RoomX + info.DoorDx);
    const float y = float(house.ScrollY + room->RoomY + info.DoorDy);
    // Seen from the right the door is part of the half-seen wall in front of the thief.
    const int z = left ? kOverBackDoor : kOverDoor;
    const int alpha = left ? 200 : 255;

    if (locked) {
        if (clues.Plate == nullptr)
            clues.Plate = Made(form, form.OmegaSprite1.Add<engine::TSprite>(), "lockplate", z);
        clues.Plate->SetAnimPos(room->DoorKey);
        Place(*clues.Plate, x + (doorW - rules::LockPlateW) / 2,
              y + (doorH - rules::LockPlateH) / 2, alpha);
    }
    if (guarded) {
        if (clues.Light == nullptr) {
            auto* light = form.OmegaSprite1.Add<engine::TSimpleAnimSprite>();
            Made(form, light, "guardlight", z);
            light->AnimLoop = true;
            light->Animating = true;
            light->AnimCount = rules::GuardLightFrames;
            light->AnimSpeed = rules::GuardLightSpeed;
            clues.Light = light;
        }
        Place(*clues.Light, x + (doorW - rules::GuardLightW) / 2,
              y + doorH - rules::GuardLightDoorBottom, alpha);
    }
}

}  // namespace

void ShowDoorClues(app::TForm1& form) {
    GameState& game = Game(form);
    if (game.Player == nullptr) return;
    const int row = game.Player->Floor, column = game.Player->Column;
    ShowClues(form, game.Clues[0], row, column, false);
    ShowClues(form, game.Clues[1], row, column - 1, true);
}

void RemoveDoorClues(app::TForm1& form) {
    for (DoorClues& clues : Game(form).Clues) {
        for (engine::TSprite* sprite : {clues.Plate, static_cast<engine::TSprite*>(clues.Light)})
            if (sprite != nullptr) sprite->Kill();
        clues = {};
    }
    form.OmegaSprite1.RemoveDead();
}

}  // namespace game
