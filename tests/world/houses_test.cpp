// The six houses as shipped: their sizes and start rooms, that everything a house can hold
// appears somewhere, that the build compiled them, and that each can be won in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "engine/image_list.h"
#include "world/level_check.h"
#include "world/level_check_design.h"
#include "world/level_figures.h"
#include "world/level_file.h"
#include "world/level_table.h"
#include "world_support.h"

namespace {

// Columns start at 1 because column 0 is the outside wall, not a room; the start room must be the
// only lit one and hold neither guard nor laser.
TEST(Houses, EachHasTheSizeOfItsLevelAndOnlyItsStartRoomLit) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("house " + std::to_string(n));
        const auto house = worldtest::HouseFromSource(n);
        const world::LevelInfo& level = world::LevelTable(n);
        EXPECT_EQ(house->LastRow, level.LastRow);
        EXPECT_EQ(house->LastCol, level.LastCol);
        for (int row = 0; row <= house->LastRow; ++row) {
            for (int column = 1; column <= house->LastCol; ++column) {
                const bool start = row == level.StartRow && column == level.StartColumn;
                EXPECT_EQ(house->Room(row, column).Lit, start) << row << "," << column;
                if (start) {
                    const world::TRoom& room = house->Room(row, column);
                    EXPECT_FALSE(room.HasGuard || room.HasLaser) << "a fair start";
                }
            }
        }
    }
}

// A label goes into `seen` for each kind of thing any room of the six houses holds; `wanted` below
// adds one label per furniture layout, from 0 to kFurnitureLayouts − 1.
TEST(Houses, TogetherHoldEveryKindOfThing) {
    std::set<std::string> seen;
    for (int n = 1; n <= 6; ++n) {
        const auto house = worldtest::HouseFromSource(n);
        int keyRooms[world::kKeyCount] = {};
        for (int row = 0; row <= house->LastRow; ++row) {
            for (int column = 1; column <= house->LastCol; ++column) {
                const world::TRoom& r = house->Room(row, column);
                seen.insert("furniture " + std::to_string(r.InteriorType));
                for (int k = 0; k < world::kKeyCount; ++k) {
                    if (r.KeyPresent[k]) seen.insert("key " + std::to_string(k));
                    // Counts the rooms of this house that hold key k, checked below to be at most
                    // one.
                    keyRooms[k] += r.KeyPresent[k] != 0;
                }
                for (int k = 0; k < world::kMoneyKinds; ++k) {
                    if (r.MoneyPresent[k]) seen.insert("money " + std::to_string(k));
                }
                if (r.HasKeysBoard) seen.insert("keysboard");
                if (r.HasGuard) seen.insert("guard");
                if (r.HasCat) seen.insert("cat");
                if (r.HasLaser) seen.insert("laser");
                if (r.HasTimePrize) seen.insert("time");
                if (r.HasLifePrize) seen.insert("life");
                if (r.HasStairsUp) seen.insert("stairs up");
                if (r.HasStairsDown) seen.insert("stairs down");
                if (r.HasLift) seen.insert("lift");
                if (r.HasSafe) seen.insert("safe");
                if (r.HasDoor) {
                    // An open door counts as open whatever its key; a closed one with DoorKey ≥ 0
                    // counts as locked, otherwise as plainly closed.
                    seen.insert(r.DoorOpen       ? "open door"
                                : r.DoorKey >= 0 ? "locked door"
                                                 : "closed door");
                }
            }
        }
        // One key of each number per house: taking it leaves no twin behind to confuse.
        for (int k = 0; k < world::kKeyCount; ++k) EXPECT_LE(keyRooms[k], 1) << "house " << n;
    }
    std::set<std::string> wanted = {
        "key 0",       "key 1", "key 2", "key 3",     "keysboard",   "money 0",    "money 1",
        "money 2",     "guard", "cat",   "laser",     "time",        "life",       "stairs up",
        "stairs down", "lift",  "safe",  "open door", "closed door", "locked door"};
    for (int layout = 0; layout < world::kFurnitureLayouts; ++layout) {
        wanted.insert("furniture " + std::to_string(layout));
    }
    for (const std::string& kind : wanted) EXPECT_TRUE(seen.count(kind)) << kind;
}

// The .vmap in the game directory must equal, byte for byte, the encoding of the house read from
// its source, so a level file left stale by the build fails here.
TEST(Houses, TheBuildCompiledEachHouseFromItsSource) {
    for (int n = 1; n <= 6; ++n) {
        const std::string path =
            std::string(QUORVEL_GAME_DIR) + "/Data/level" + std::to_string(n) + ".vmap";
        EXPECT_EQ(worldtest::ReadBytes(path), world::EncodeLevel(*worldtest::HouseFromSource(n)))
            << path;
    }
}

// The route of each house, with its length against the time limit and the money it takes.
TEST(Houses, EachCanBeWonWellInsideItsTimeLimit) {
    // The route CheckLevel finds must pass, and the house must hold more money than the route
    // takes; the line printed gives the route's frames, those frames in seconds, and the limit.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("house " + std::to_string(n));
        const auto house = worldtest::HouseFromSource(n);
        const world::RouteReport report = world::CheckLevel(*house, world::LevelTable(n));
        EXPECT_TRUE(report.Passes()) << world::DescribeRoute(report);
        EXPECT_GT(report.HouseMoney, report.Money) << "money left for a player who risks more";
        std::cout << "house " << n << ": route " << report.Frames << " frames ("
                  << report.Frames / world::kFramesPerSecond << " s) of " << report.LimitFrames
                  << " allowed (60% of " << world::LevelTable(n).TimeLimitSeconds << " s), money "
                  << report.Money << " of " << report.HouseMoney << ", " << report.Steps.size()
                  << " steps\n";
    }
}

// The design rules, house by house and across the six, on the game's own pictures: the contacts
// the routes depend on, and what shows of everything the thief acts on.
TEST(Houses, KeepTheDesignRules) {
    // This test needs the game's own pictures; without them it stops here.
    worldtest::Scene scene;
    ASSERT_TRUE(scene.UseGamePictures()) << "the build draws the pictures before the world tests";
    std::vector<world::DesignFigures> houses;
    for (int n = 1; n <= 6; ++n) {
        const auto house = worldtest::HouseFromSource(n);
        // Each house's figures come from its level's pictures; MeasureDesign and MeasureVisible
        // give its design figures, and each problem HouseProblems finds is a failure of its own.
        const world::Figures figures = world::FiguresFromImages(scene.Images, n, &scene.Engine);
        houses.push_back(world::MeasureDesign(*house, world::LevelTable(n), figures));
        houses.back().Visible = world::MeasureVisible(*house, n, scene.Images, scene.Engine);
        EXPECT_TRUE(houses.back().Visible.Measured) << "house " << n;
        for (const world::DesignProblem& problem : world::HouseProblems(houses.back())) {
            ADD_FAILURE() << problem.Rule << ": " << problem.Detail;
        }
    }
    // CurveProblems compares the six houses with one another, then the whole table is printed.
    for (const world::DesignProblem& problem : world::CurveProblems(houses)) {
        ADD_FAILURE() << problem.Rule << ": " << problem.Detail;
    }
    std::cout << world::DesignTable(houses);
}

// With the game's own pictures, once the data builder has made them: every picture a house
// needs is there with the frames the house uses, and the routes hold for their real sizes.
TEST(Houses, FitTheGamePictures) {
    const std::string path = std::string(QUORVEL_GAME_DIR) + "/Data/data.oil";
    // Skipped, not failed, when the data file has not been built.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path << " yet";
    worldtest::Scene scene;
    ASSERT_TRUE(scene.UseGamePictures());
    const engine::TImageListCollection& images = scene.Images;
    struct Need {
        std::string Name;
        int Frames;
    };
    // Each needed picture, with the least number of frames it must hold.
    std::vector<Need> needs = {
        {"level1stairs", 2}, {"level1lift", 1}, {"level2lift", 1}, {"keysboard", 1}, {"keys", 4},
        {"money", 4},        {"seif", 1},       {"priztime", 5},   {"prizlife", 5},  {"guy", 1},
        {"cat", 21},         {"laser", 2},      {"siren", 4},      {"fon", 18},      {"think", 1},
        {"playerkeys", 4},   {"values", 4}};
    for (int n = 1; n <= 6; ++n) {
        const std::string level = "level" + std::to_string(n);
        needs.push_back({level + "walls", 8});
        needs.push_back({level + "doors", 2});
        needs.push_back({level + "backdoors", 5});
        needs.push_back({level + "wideinterior", 6});
        needs.push_back({level + "thininterior", 7});
    }
    for (const Need& need : needs) {
        const engine::TImageListItem* image = images.FindImage(need.Name);
        ASSERT_NE(image, nullptr) << need.Name;
        // Frames as the texture will cut them (no texture is made here).
        const int frames = (image->Picture.Width() / std::max(image->TileWidth, 1)) *
                           (image->Picture.Height() / std::max(image->TileHeight, 1));
        EXPECT_GE(frames, need.Frames) << need.Name;
    }
    for (int n = 1; n <= 6; ++n) {
        // The routes are checked again, this time with figures measured from the real pictures
        // rather than the default ones.
        const world::RouteReport report =
            world::CheckLevel(*worldtest::HouseFromSource(n), world::LevelTable(n),
                              world::FiguresFromImages(images, n, &scene.Engine));
        EXPECT_TRUE(report.Passes()) << "house " << n << "\n" << world::DescribeRoute(report);
        std::cout << "house " << n << " on the game's pictures: route " << report.Frames
                  << " frames of " << report.LimitFrames << ", money " << report.Money << "\n";
    }
}

}  // namespace
