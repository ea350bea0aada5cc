#include "world/view.h"

namespace world {
namespace {

void Shift(engine::TSprite* sprite, int dx, int dy) {
    if (sprite == nullptr) return;
    sprite->SetX(sprite->X() + static_cast<float>(dx));
    sprite->SetY(sprite->Y() + static_cast<float>(dy));
}

template <class T>
void KillAndForget(T*& sprite) {
    if (sprite != nullptr) sprite->Kill();
    sprite = nullptr;
}

// Calls `visit` with every object sprite of a lit room whose flag is set, in the order the
// room is cleared.
template <class Visit>
void ForEachObject(TRoom& room, Visit visit) {
    for (int i = 0; i <= room.InteriorLast && i < 2; ++i) visit(room.Interiors[i]);
    if (room.HasDoor) visit(room.DoorSprite);
    if (room.HasStairsUp) visit(room.StairsUpSprite);
    if (room.HasStairsDown) visit(room.StairsDownSprite);
    if (room.HasLift) visit(room.LiftSprite);
    if (room.HasKeysBoard) visit(room.KeysBoardSprite);
    if (room.HasCat) visit(room.CatSprite);
    if (room.HasGuard) visit(room.GuardSprite);
    if (room.HasTimePrize) visit(room.TimePrizeSprite);
    if (room.HasLifePrize) visit(room.LifePrizeSprite);
    if (room.HasLaser) {
        visit(room.LaserSprite);
        visit(room.SirenSprite);
    }
    if (room.HasSafe) visit(room.SafeSprite);
    for (int k = 0; k < kKeyCount; ++k) {
        if (room.KeyPresent[k]) visit(room.KeySprites[k]);
    }
    for (int k = 0; k < kMoneyKinds; ++k) {
        if (room.MoneyPresent[k]) visit(room.MoneySprites[k]);
    }
}

void KillObjects(TRoom& room) {
    ForEachObject(room, [](auto*& sprite) { KillAndForget(sprite); });
}

bool InHouse(const THouse& house, int column, int row) {
    return row >= 0 && row <= house.LastRow && column >= 0 && column <= house.LastCol;
}

}  // namespace

void ScrollWorld(THouse& house, int dx, int dy) {
    house.ScrollX += dx;
    house.ScrollY += dy;
    Shift(house.BackDoorSprite, dx, dy);
    for (TFonCell* cell : house.BackgroundCells) Shift(cell, dx, dy);
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 0; column <= house.LastCol; ++column) {
            Shift(house.Tiles[row][column], dx, dy);
            TRoom& room = house.Room(row, column);
            if (room.Lit) ForEachObject(room, [&](auto* sprite) { Shift(sprite, dx, dy); });
        }
    }
}

void ShowRoom(THouse& house, const WorldContext& context, int column, int row, float thiefX) {
    // Rooms outside the grid have no tile and no place to build in.
    if (!InHouse(house, column, row)) return;
    TRoom& room = house.Room(row, column);
    // A room the level file lit besides the start room has its objects already: they are made
    // afresh, never a second time beside the first.
    if (room.Lit) {
        // Removed at once: a killed sprite left in the engine is still drawn, and no longer
        // moves with the house.
        KillObjects(room);
        context.Engine.RemoveDead();
    }
    room.Lit = true;
    PlaceRoomObjects(house, context, row, column);
    if (house.Tiles[row][column] != nullptr) house.Tiles[row][column]->SetAnimPos(kWallLit);
    if (room.HasGuard && room.GuardSprite != nullptr) {
        room.GuardSprite->Visible = true;
        house.GuardFacesLeft = !(thiefX > room.GuardSprite->X());
        room.GuardSprite->MirrorX = house.GuardFacesLeft;
    }
    if (house.BackDoorSprite != nullptr) {
        int frame = row == house.LastRow ? 3 : 4;  // the entrance, or the bare outside wall
        if (column > 1) {
            const TRoom& left = house.Room(row, column - 1);
            frame = !left.HasDoor ? 0 : (left.DoorOpen ? 2 : 1);
        }
        house.BackDoorSprite->SetAnimPos(frame);
    }
}

void HideRoom(THouse& house, engine::TOmegaSprite& engine, int column, int row) {
    if (!InHouse(house, column, row)) return;
    TRoom& room = house.Room(row, column);
    room.Lit = false;
    if (house.Tiles[row][column] != nullptr) {
        house.Tiles[row][column]->SetAnimPos(room.WallVariant);
    }
    KillObjects(room);
    engine.RemoveDead();
}

void ClearHouse(THouse& house, engine::TOmegaSprite& engine) {
    for (TFonCell* cell : house.BackgroundCells) cell->Kill();
    house.BackgroundCells.clear();
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 0; column <= house.LastCol; ++column) {
            if (house.Room(row, column).Lit) KillObjects(house.Room(row, column));
        }
    }
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 0; column <= house.LastCol; ++column) {
            KillAndForget(house.Tiles[row][column]);
        }
    }
    engine.RemoveDead();
}

}  // namespace world
