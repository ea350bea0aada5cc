/*
 * Builds a level's house on screen. SetupLevel loads the level file, gives every cell its house
 * coordinates, sets the scroll, adds the wall tiles and the outside strip, places the objects of
 * the rooms lit at the start, then frames the house with background cells. PlaceRoomObjects turns
 * one room's flags into sprites at the current scroll, furniture first, from a fixed table of 17
 * layouts. Furniture frames, furniture drops, wall variants and money all draw from the shared
 * Rng, so the order of these calls decides which numbers each one gets.
 */
#include "world/construction.h"

#include <utility>

#include "rules/houses.h"
#include "world/level_file.h"
#include "world/level_table.h"

namespace world {
namespace {

// An absent piece; a layout whose first piece is absent places no furniture at all, whatever its
// second holds.
constexpr FurniturePiece kNone{false, false, 0, 0, 0, 0};
constexpr int kEither = kEitherFrame;

// clang-format off
constexpr FurnitureLayout kLayouts[kFurnitureLayouts] = {
    /*  0 */ {kNone, kNone, false},
    /*  1 */ {{true, true, kEither, -10, 75, 0}, kNone, false},
    /*  2 */ {{true, true, 3, 20, 80, 0}, kNone, false},
    /*  3 */ {{true, true, 5, 40, 70, 20}, kNone, false},
    /*  4 */ {{true, true, 4, 10, 15, 0}, kNone, false},
    /*  5 */ {{true, true, 4, 10, 20, 0}, {true, false, 3, 10, 80, 0}, false},
    /*  6 */ {{true, false, 2, 20, 10, 0}, kNone, false},
    /*  7 */ {{true, false, 4, 70, 10, 0}, kNone, false},
    /*  8 */ {{true, true, 3, 40, 90, 0}, {true, false, 0, 10, 10, 0}, false},
    /*  9 */ {{true, true, kEither, -20, 75, 0}, {true, true, 5, 45, 100, 0}, false},
    /* 10 */ {{true, true, 4, 10, 20, 0}, {true, true, kEither, -10, 75, 0}, true},
    /* 11 */ {{true, true, 5, 40, 70, 20}, {true, false, 6, 60, 40, 0}, false},
    /* 12 */ {{true, false, 4, 70, 10, 0}, {true, true, kEither, -10, 75, 0}, false},
    /* 13 */ {{true, true, 4, 10, 20, 0}, {true, true, 3, 20, 80, 0}, false},
    /* 14 */ {{true, true, 5, 45, 70, 0}, {true, false, 3, 70, 80, 0}, false},
    /* 15 */ {{true, false, 2, 20, 10, 0}, {true, true, kEither, -10, 75, 0}, false},
    /* 16 */ {{true, true, 3, 20, 80, 0}, {true, false, 3, 70, 80, 0}, false},
};
// clang-format on

TInterior* MakePiece(const WorldContext& context, const FurniturePiece& piece, int x0, int y0) {
    // A kEither frame costs one draw from Rng; a fixed frame costs none.
    const int frame = piece.Frame == kEither ? context.Rng.random(2) : piece.Frame;
    // A DyRandom of 0 skips the draw. Layout 3's wide piece, for example, lands at Dy 20 plus a
    // draw below 20.
    const int dy = piece.Dy + (piece.DyRandom ? context.Rng.random(piece.DyRandom) : 0);
    return context.Engine.Add<TInterior>(context.Images, static_cast<float>(x0 + piece.Dx),
                                         static_cast<float>(y0 + dy), frame, piece.Wide);
}

// The room's pieces are cleared and InteriorLast set to -1 before any early return, so an
// out-of-range type or an empty layout leaves the room with no furniture.
void PlaceFurniture(TRoom& room, const WorldContext& context, int x0, int y0) {
    room.Interiors[0] = room.Interiors[1] = nullptr;
    room.InteriorLast = -1;
    if (room.InteriorType < 0 || room.InteriorType >= kFurnitureLayouts) return;
    const FurnitureLayout& layout = kLayouts[room.InteriorType];
    if (!layout.First.Present) return;
    // Only layout 10 sets SecondFirst: its second piece, which has a kEither frame, takes its draw
    // before the first piece is built.
    if (layout.SecondFirst) room.Interiors[1] = MakePiece(context, layout.Second, x0, y0);
    room.Interiors[0] = MakePiece(context, layout.First, x0, y0);
    if (layout.Second.Present && !layout.SecondFirst) {
        room.Interiors[1] = MakePiece(context, layout.Second, x0, y0);
    }
    // 1 when both pieces exist, 0 when only the first does.
    room.InteriorLast = layout.Second.Present ? 1 : 0;
}

}  // namespace

// A type outside 0..16 gets a static empty layout rather than a read past the table.
const FurnitureLayout& Furniture(int type) {
    static constexpr FurnitureLayout kEmpty{kNone, kNone, false};
    return type >= 0 && type < kFurnitureLayouts ? kLayouts[type] : kEmpty;
}

bool SetupLevel(THouse& house, const WorldContext& context, std::string& error,
                const std::string& directory) {
    const LevelInfo& level = LevelTable(context.Level());
    const std::string path = directory.empty() ? level.File : directory + "/" + level.File;
    // A file that cannot be read returns false before any sprite is created or any house field is
    // set here.
    if (!LoadLevelFile(house, path, level.LastRow, level.LastCol, error)) return false;
    house.LastRow = level.LastRow;
    house.LastCol = level.LastCol;
    house.BackDoorSprite = context.Engine.Add<TBackDoor>(
        context.Images, static_cast<float>(level.BackDoorX), 190.0f, level.BackDoorFrame);
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 0; column <= house.LastCol; ++column) {
            TRoom& room = house.Room(row, column);
            // Rooms sit 200 px apart. In level 5, row 2 lies at 400 - 4 = 396.
            room.RoomY = kRoomSize * row + level.RoomYShift;
            room.RoomX = kRoomSize * column;
            room.WalkLimit = 150;
        }
    }
    // The scroll must be set before the tiles and objects below, whose screen places are taken
    // from it.
    house.ScrollX = level.ScrollX;
    house.ScrollY = level.ScrollY;
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 1; column <= house.LastCol; ++column) {
            TRoom& room = house.Room(row, column);
            // A dark variant is drawn for every room, lit or not, and kept in WallVariant; a lit
            // room still shows kWallLit. The number of draws therefore depends only on the grid's
            // size.
            const int variant = kWallDarkFirst + context.Rng.random(kWallDarkCount);
            house.Tiles[row][column] =
                context.Engine.Add<Tmapsurf>(context.Images, house.ScrollX, house.ScrollY, row,
                                             column, room.Lit ? kWallLit : variant);
            room.WallVariant = variant;
        }
    }
    // Column 0 is the strip outside the entrance wall; its bottom row uses the ground tile.
    for (int row = 0; row <= house.LastRow; ++row) {
        house.Tiles[row][0] =
            context.Engine.Add<Tmapsurf>(context.Images, house.ScrollX, house.ScrollY, row, 0,
                                         row == house.LastRow ? kWallOutsideGround : kWallOutside);
    }
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 0; column <= house.LastCol; ++column) {
            // Only rooms lit at the start get their objects here.
            if (house.Room(row, column).Lit) PlaceRoomObjects(house, context, row, column);
        }
    }
    // PlaceBackgroundCells only appends, so the list is emptied first.
    house.BackgroundCells.clear();
    PlaceBackgroundCells(house, context);
    return true;
}

void PlaceRoomObjects(THouse& house, const WorldContext& context, int row, int column) {
    TRoom& room = house.Room(row, column);
    const LevelInfo& level = LevelTable(context.Level());
    // The room's top-left corner on screen; every object below sits at a fixed offset from it.
    const int x0 = house.ScrollX + room.RoomX;
    const int y0 = house.ScrollY + room.RoomY;
    auto at = [&](int d) { return static_cast<float>(d); };
    engine::TOmegaSprite& engine = context.Engine;
    const Pictures& pictures = context.Images;

    PlaceFurniture(room, context, x0, y0);
    // The door's place comes from the level table, because it differs from house to house.
    if (room.HasDoor) {
        room.DoorSprite = engine.Add<TDoor>(pictures, at(x0 + level.DoorDx), at(y0 + level.DoorDy),
                                            room.DoorOpen);
    }
    if (room.HasStairsUp) {
        room.StairsUpSprite = engine.Add<TStairs>(pictures, at(x0 + 60), at(y0), true);
    }
    if (room.HasStairsDown) {
        room.StairsDownSprite = engine.Add<TStairs>(pictures, at(x0 + 60), at(y0 + 30), false);
    }
    if (room.HasLift) {
        room.LiftSprite = engine.Add<TLift>(pictures, at(x0 + 15), at(y0 + level.LiftDy));
    }
    if (room.HasKeysBoard) {
        room.KeysBoardSprite = engine.Add<TKeysBoard>(pictures, at(x0 + rules::KeysBoardX),
                                                      at(y0 + rules::KeysBoardY));
    }
    if (room.HasLaser) {
        room.LaserSprite =
            engine.Add<TLaser>(pictures, at(x0 + rules::LaserX), at(y0 + level.LaserDy));
        room.SirenSprite = engine.Add<TSiren>(pictures, at(x0 + 10), at(y0 + level.LaserDy));
    }
    // Every key is given the same row origin at KeyRowX, KeyRowY; k is passed along with it.
    for (int k = 0; k < kKeyCount; ++k) {
        if (room.KeyPresent[k]) {
            room.KeySprites[k] =
                engine.Add<TKey>(pictures, k, at(x0 + rules::KeyRowX), at(y0 + rules::KeyRowY));
        }
    }
    if (room.HasGuard) room.GuardSprite = engine.Add<TGuy>(pictures, at(x0 + 10), at(y0 + 75));
    if (room.HasCat) room.CatSprite = engine.Add<TCat>(pictures, at(x0 + 15), at(y0 + 80));
    if (room.HasSafe) room.SafeSprite = engine.Add<TSeif>(pictures, at(x0 + 20), at(y0 + 40));
    if (room.HasTimePrize) {
        room.TimePrizeSprite = engine.Add<TPrizTime>(pictures, at(x0 + 60), at(y0 + 120));
    }
    if (room.HasLifePrize) {
        room.LifePrizeSprite = engine.Add<TPrizLife>(pictures, at(x0 + 10), at(y0 + 100));
    }
    for (int k = 0; k < kMoneyKinds; ++k) {
        if (room.MoneyPresent[k]) {
            // Each money pile is also given Rng, so money rooms take their draws in slot order.
            room.MoneySprites[k] =
                engine.Add<TMoney>(pictures, context.Rng, k, at(x0 + 15), at(y0 + 20));
        }
    }
}

void PlaceBackgroundCells(THouse& house, const WorldContext& context) {
    auto cell = [&](int x, int y, Backdrop backdrop = Backdrop::Sky) {
        house.BackgroundCells.push_back(context.Engine.Add<TFonCell>(
            context.Images, static_cast<float>(x), static_cast<float>(y), backdrop));
    };
    const int sx = house.ScrollX, sy = house.ScrollY;
    // Only level 2 moves its left cells 1 px to the right.
    const int nudge = LevelTable(context.Level()).Level == 2 ? 1 : 0;  // level 2 sits 1 px over
    for (int row = 0; row <= house.LastRow; ++row) {
        const int y = sy + kRoomSize * row;
        // Two cells stand left of the house on each row, and two right of its last column. With
        // LastCol 4, the right-hand cells sit at sx + 1000 and sx + 1200.
        cell(sx - 50 + nudge, y);
        cell(sx - 250 + nudge, y);
        cell(sx + kRoomSize * (house.LastCol + 1), y);
        cell(sx + kRoomSize * (house.LastCol + 2), y);
    }
    // The row above the house is sky, and the two rows below it are ground and then earth.
    const int y0 = sy - kRoomSize;
    const int y1 = sy + kRoomSize * (house.LastRow + 1);
    const int y2 = sy + kRoomSize * (house.LastRow + 2);
    // The house stands on the ground: the row under it is the ground, the next the earth.
    const std::pair<int, Backdrop> rows[] = {
        {y0, Backdrop::Sky}, {y1, Backdrop::Ground}, {y2, Backdrop::Earth}};
    for (const auto& [y, backdrop] : rows) {
        // i runs 0..LastCol + 3, giving LastCol + 4 cells from sx - 200 onward. With LastCol 4
        // that is 8 cells, from sx - 200 to sx + 1200, so the rows reach as far as the side
        // columns.
        for (int i = 0; i <= house.LastCol + 3; ++i) cell(sx + kRoomSize * (i - 1), y, backdrop);
    }
}

}  // namespace world
