// Building a house: wall tiles, the back-door overlay, the start room's objects, the frame of
// background cells, and where every object of a room goes.
#include "world/construction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "world/level_file.h"
#include "world/level_table.h"
#include "world_support.h"

namespace {

using worldtest::Scene;

// The level files are written once for the whole suite into one temporary directory that every
// test's Build reads; `dir_` is allocated in SetUpTestSuite and freed in TearDownTestSuite.
class Construction : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new std::string(worldtest::TempDir("construction"));
        worldtest::WriteLevelFiles(*dir_);
    }
    static void TearDownTestSuite() { delete dir_; }

    // ASSERT_TRUE inside a void helper only returns from Build, so a test calling it goes on after
    // a failed setup; the error text is printed with the failure.
    void Build(Scene& scene, int level) {
        std::string error;
        ASSERT_TRUE(world::SetupLevel(scene.House, scene.Context(level), error, *dir_)) << error;
    }

    static std::string* dir_;
};
std::string* Construction::dir_ = nullptr;

// True when any object sprite or furniture piece of the room has been made; used to show an unlit
// room got none.
bool HasObjects(const world::TRoom& room) {
    return room.DoorSprite || room.LiftSprite || room.StairsUpSprite || room.StairsDownSprite ||
           room.KeysBoardSprite || room.GuardSprite || room.CatSprite || room.SafeSprite ||
           room.TimePrizeSprite || room.LifePrizeSprite || room.LaserSprite || room.SirenSprite ||
           room.Interiors[0] || room.Interiors[1] || room.KeySprites[0] || room.KeySprites[1] ||
           room.KeySprites[2] || room.KeySprites[3] || room.MoneySprites[0] ||
           room.MoneySprites[1] || room.MoneySprites[2];
}

// Level 1 is rows 0..2 by columns 0..4, and tile (row, column) sits at (ScrollX + 200·column,
// ScrollY + 200·row): the start room (2, 1) comes to (140 + 200, -210 + 400) = (340, 190).
TEST_F(Construction, Level1HasItsWallTilesAndItsStartRoomAtTheViewsPlace) {
    Scene scene;
    Build(scene, 1);
    const world::THouse& house = scene.House;
    EXPECT_EQ(house.LastRow, 2);
    EXPECT_EQ(house.LastCol, 4);
    EXPECT_EQ(house.ScrollX, 140);
    EXPECT_EQ(house.ScrollY, -210);
    for (int row = 0; row <= 2; ++row) {
        for (int column = 0; column <= 4; ++column) {
            const world::Tmapsurf* tile = house.Tiles[row][column];
            ASSERT_NE(tile, nullptr) << row << "," << column;
            EXPECT_EQ(tile->X(), 140 + 200 * column);
            EXPECT_EQ(tile->Y(), -210 + 200 * row);
            const world::TRoom& room = house.Room(row, column);
            if (column == 0) {
                // Column 0 is not a room: frame 0 for its upper rows and frame 1 on the bottom
                // row.
                EXPECT_EQ(tile->AnimPos(), row == 2 ? 1 : 0);  // the outside wall, then entrance
            } else if (room.Lit) {
                EXPECT_EQ(tile->AnimPos(), 2);
            } else {
                // Unlit rooms show their wall variant, one of frames 3..7, and get no objects
                // until they are lit.
                EXPECT_GE(room.WallVariant, 3);
                EXPECT_LE(room.WallVariant, 7);
                EXPECT_EQ(tile->AnimPos(), room.WallVariant);
                EXPECT_FALSE(HasObjects(room)) << row << "," << column;
            }
            EXPECT_EQ(room.WalkLimit, 150);
        }
    }
    EXPECT_EQ(house.Tiles[2][1]->X(), 340);  // the start room (2, 1)
    EXPECT_EQ(house.Tiles[2][1]->Y(), 190);
    ASSERT_TRUE(house.Room(2, 1).Lit);
    EXPECT_NE(house.Room(2, 1).DoorSprite, nullptr);
    EXPECT_NE(house.Room(2, 1).Interiors[0], nullptr);
    ASSERT_NE(house.BackDoorSprite, nullptr);
    // The back-door overlay stands 71 pixels left of the start room's tile (340 − 269), on the
    // same row, showing frame 3.
    EXPECT_EQ(house.BackDoorSprite->X(), 269);
    EXPECT_EQ(house.BackDoorSprite->Y(), 190);
    EXPECT_EQ(house.BackDoorSprite->AnimPos(), 3);
}

TEST_F(Construction, EachLevelFramesItsHouseWithBackgroundCells) {
    for (int level = 1; level <= 6; ++level) {
        Scene scene;
        Build(scene, level);
        const world::LevelInfo& info = world::LevelTable(level);
        // Four cells per row of the house plus three per column, widened by four columns; level 1
        // (LastRow 2, LastCol 4) gives 4·3 + 3·8 = 36.
        const size_t cells = 4 * (info.LastRow + 1) + 3 * (info.LastCol + 4);
        EXPECT_EQ(scene.House.BackgroundCells.size(), cells) << "level " << level;
        if (level == 6) {
            EXPECT_EQ(cells, 58u);
        }
        // Two columns left of the house, level 2's a pixel nearer.
        EXPECT_EQ(scene.House.BackgroundCells[0]->X(), info.ScrollX - 50 + (level == 2));
        EXPECT_EQ(scene.House.BackgroundCells[1]->X(), info.ScrollX - 250 + (level == 2));
        EXPECT_EQ(scene.House.BackgroundCells.back()->Y(), info.ScrollY + 200 * (info.LastRow + 2));
        // The house stands on its ground: the row under it, then the earth; sky everywhere else.
        for (const world::TFonCell* cell : scene.House.BackgroundCells) {
            // How many 200-pixel rows below the house's last row the cell stands: 1 is the ground
            // row (kind 1), 2 the earth (kind 2), anything else sky (kind 0). Each kind has one
            // frame per level, so the frame is kind·kBackdropFrames + level − 1.
            const int below = (static_cast<int>(cell->Y()) - info.ScrollY) / 200 - info.LastRow;
            const int kind = below == 1 ? 1 : below == 2 ? 2 : 0;
            EXPECT_EQ(cell->AnimPos(), kind * world::kBackdropFrames + level - 1)
                << "level " << level << ", cell at y " << cell->Y();
        }
        // The start room sits at (340, 190), level 5's at (336, 190).
        const world::Tmapsurf* start = scene.House.Tiles[info.StartRow][info.StartColumn];
        EXPECT_EQ(start->X(), level == 5 ? 336 : 340);
        EXPECT_EQ(start->Y(), 190);
    }
}

// The house's GuardFacesLeft is set before building, and the level file with a guard in the start
// room goes to a directory of this test's own; the guard built in the lit start room must not be
// mirrored, while the house's flag stays as it was.
TEST_F(Construction, AGuardLitFromTheStartKeepsFacingRight) {
    Scene scene;
    scene.House.GuardFacesLeft = true;
    // A level file whose start room holds a guard.
    auto house = worldtest::HouseFromSource(1);
    house->Room(2, 1).HasGuard = 1;
    const std::string dir = worldtest::TempDir("guard_at_start");
    std::filesystem::create_directories(dir + "/Data");
    {
        const auto bytes = world::EncodeLevel(*house);
        std::ofstream(dir + "/Data/level1.vmap", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string error;
    ASSERT_TRUE(world::SetupLevel(scene.House, scene.Context(1), error, dir)) << error;
    ASSERT_NE(scene.House.Room(2, 1).GuardSprite, nullptr);
    EXPECT_FALSE(scene.House.Room(2, 1).GuardSprite->MirrorX);
    EXPECT_TRUE(scene.House.GuardFacesLeft);
}

// A 5-byte level file is refused with a message naming its path and length, and building stops
// before any sprite is made: the engine holds none and there is no back door.
TEST_F(Construction, AFileThatCannotBeReadBuildsNothing) {
    Scene scene;
    const std::string dir = worldtest::TempDir("unreadable");
    std::filesystem::create_directories(dir + "/Data");
    std::ofstream(dir + "/Data/level2.vmap") << "short";
    std::string error;
    EXPECT_FALSE(world::SetupLevel(scene.House, scene.Context(2), error, dir));
    EXPECT_EQ(error, dir +
                         "/Data/level2.vmap: the file is 5 bytes long, too short for its "
                         "128-byte header");
    EXPECT_EQ(scene.Engine.Count(), 0);
    EXPECT_EQ(scene.House.BackDoorSprite, nullptr);
}

// A one-room house whose room is lit with the given contents, built on `level`.
world::TRoom& LitRoom(Scene& scene, int level) {
    // Room (1, 2) of a house scrolled to (100, 50), its corner at (400, 200 + the level's
    // RoomYShift); the reference points into `scene.House`, so it lives as long as the scene.
    world::THouse& house = scene.House;
    house.LastRow = 1;
    house.LastCol = 2;
    house.ScrollX = 100;
    house.ScrollY = 50;
    world::TRoom& room = house.Room(1, 2);
    room.RoomX = 400;
    room.RoomY = 200 + world::LevelTable(level).RoomYShift;
    room.Lit = true;
    return room;
}

// Every object flag of the room is set, then only this one room is placed on level 4; the offsets
// below are checked from (500, 250), the scroll plus the room's 400 and 200.
TEST_F(Construction, RoomObjectsTakeTheirPlacesInTheRoom) {
    Scene scene;
    world::TRoom& room = LitRoom(scene, 4);
    room.HasDoor = room.DoorOpen = true;
    room.HasStairsUp = room.HasStairsDown = room.HasLift = room.HasLaser = true;
    room.HasKeysBoard = room.HasGuard = room.HasCat = room.HasSafe = 1;
    room.HasTimePrize = room.HasLifePrize = true;
    for (int& key : room.KeyPresent) key = 1;
    for (int& money : room.MoneyPresent) money = 1;
    world::PlaceRoomObjects(scene.House, scene.Context(4), 1, 2);
    const float x0 = 500, y0 = 250;  // scroll + room corner
    // Checks that a sprite was made and stands at the corner plus (dx, dy); the ASSERT returns
    // only from the lambda, so the checks after it still run.
    auto at = [&](const engine::TSprite* s, float dx, float dy) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->X(), x0 + dx) << s->Name();
        EXPECT_EQ(s->Y(), y0 + dy) << s->Name();
    };
    at(room.DoorSprite, 152, 42);  // level 4's door
    // An open door shows frame 1.
    EXPECT_EQ(room.DoorSprite->AnimPos(), 1);
    at(room.StairsUpSprite, 60, 0);
    at(room.StairsDownSprite, 60, 30);
    at(room.LiftSprite, 15, 5);
    at(room.KeysBoardSprite, 10, 45);
    at(room.LaserSprite, 45, 15);
    at(room.SirenSprite, 10, 15);
    at(room.KeySprites[0], 15 + 5, 50 + 10);
    at(room.KeySprites[3], 15 + 43, 50 + 25);
    at(room.GuardSprite, 10, 75);
    at(room.CatSprite, 15, 80);
    at(room.SafeSprite, 20, 40);
    at(room.TimePrizeSprite, 60, 120);
    at(room.LifePrizeSprite, 10, 100);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(room.MoneySprites[k], nullptr);
        // Money is only checked to stand at least 100 pixels below the corner.
        EXPECT_GE(room.MoneySprites[k]->Y(), y0 + 100);
    }
    // InteriorType was left at layout 0, which places no furniture, so the last piece index is −1.
    EXPECT_EQ(room.InteriorLast, -1);  // layout 0: no furniture
}

// Each layout's pieces: how many, and for each the picture, the frames it may show, where.
struct PieceRule {
    bool Wide;
    std::set<int> Frames;
    int Dx, DyFrom, DyTo;
};

TEST_F(Construction, FurnitureFollowsItsLayout) {
    // Indexed by InteriorType; for example layout 3 is one wide piece on frame 5 at x + 40, with y
    // anywhere from 70 to 89 below the corner.
    const std::vector<std::vector<PieceRule>> layouts = {
        {},
        {{true, {0, 1}, -10, 75, 75}},
        {{true, {3}, 20, 80, 80}},
        {{true, {5}, 40, 70, 89}},
        {{true, {4}, 10, 15, 15}},
        {{true, {4}, 10, 20, 20}, {false, {3}, 10, 80, 80}},
        {{false, {2}, 20, 10, 10}},
        {{false, {4}, 70, 10, 10}},
        {{true, {3}, 40, 90, 90}, {false, {0}, 10, 10, 10}},
        {{true, {0, 1}, -20, 75, 75}, {true, {5}, 45, 100, 100}},
        {{true, {4}, 10, 20, 20}, {true, {0, 1}, -10, 75, 75}},
        {{true, {5}, 40, 70, 89}, {false, {6}, 60, 40, 40}},
        {{false, {4}, 70, 10, 10}, {true, {0, 1}, -10, 75, 75}},
        {{true, {4}, 10, 20, 20}, {true, {3}, 20, 80, 80}},
        {{true, {5}, 45, 70, 70}, {false, {3}, 70, 80, 80}},
        {{false, {2}, 20, 10, 10}, {true, {0, 1}, -10, 75, 75}},
        {{true, {3}, 20, 80, 80}, {false, {3}, 70, 80, 80}},
    };
    // Forty seeded visits per layout: each piece must keep to its rule on every visit, and across
    // all visits every allowed frame must turn up, so a {0, 1} piece must show both.
    for (int layout = 0; layout < world::kFurnitureLayouts; ++layout) {
        std::vector<std::set<int>> framesSeen(2);
        for (int visit = 0; visit < 40; ++visit) {
            Scene scene;
            scene.Rng.Seed(visit);
            world::TRoom& room = LitRoom(scene, 1);
            room.InteriorType = layout;
            world::PlaceRoomObjects(scene.House, scene.Context(1), 1, 2);
            const auto& rules = layouts[layout];
            // InteriorLast is the index of the last piece, one less than the count.
            ASSERT_EQ(room.InteriorLast, static_cast<int>(rules.size()) - 1) << layout;
            for (size_t i = 0; i < rules.size(); ++i) {
                const world::TInterior* piece = room.Interiors[i];
                ASSERT_NE(piece, nullptr);
                EXPECT_EQ(piece->Image()->Name,
                          rules[i].Wide ? "level1wideinterior" : "level1thininterior");
                EXPECT_TRUE(rules[i].Frames.count(piece->AnimPos())) << layout;
                EXPECT_EQ(piece->X(), 500 + rules[i].Dx) << layout;
                EXPECT_GE(piece->Y(), 250 + rules[i].DyFrom) << layout;
                EXPECT_LE(piece->Y(), 250 + rules[i].DyTo) << layout;
                framesSeen[i].insert(piece->AnimPos());
            }
        }
        for (size_t i = 0; i < layouts[layout].size(); ++i) {
            EXPECT_EQ(framesSeen[i], layouts[layout][i].Frames) << "layout " << layout;
        }
    }
}

// Layout 10's second piece is layout 1's only piece (frames {0, 1} at −10, 75); with the same seed
// they must draw the same frame, which holds only if layout 10 draws that piece's frame first.
TEST_F(Construction, Layout10DrawsItsSecondPieceFirst) {
    // The same seed gives the same frame to layout 10's second piece as to layout 1's only one.
    for (int seed = 0; seed < 20; ++seed) {
        Scene a, b;
        a.Rng.Seed(seed);
        b.Rng.Seed(seed);
        LitRoom(a, 1).InteriorType = 1;
        LitRoom(b, 1).InteriorType = 10;
        world::PlaceRoomObjects(a.House, a.Context(1), 1, 2);
        world::PlaceRoomObjects(b.House, b.Context(1), 1, 2);
        EXPECT_EQ(a.House.Room(1, 2).Interiors[0]->AnimPos(),
                  b.House.Room(1, 2).Interiors[1]->AnimPos());
    }
}

}  // namespace
