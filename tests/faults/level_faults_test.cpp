// Damaged house files in the real game: the house is not built, the player is told once which
// file is wrong, and the game is back in the main menu, ready for another try. And a house file
// that lights more rooms than the start room leaves no object behind when the house goes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/image_list.h"
#include "engine/sprite.h"
#include "fault_support.h"
#include "platform/headless.h"
#include "world/construction.h"
#include "world/level_file.h"
#include "world/level_table.h"
#include "world/view.h"

namespace faults {
namespace {

namespace vk = platform::vk;

// The first house's file with one room's field changed: room (row, column), byte offset, value.
std::string ChangedRoom(int row, int column, size_t offset, std::vector<uint8_t> bytes) {
    std::string file = BuiltFile("Data/level1.vmap");
    const world::LevelInfo& info = world::LevelTable(1);
    const size_t record = 1 + size_t(row) * size_t(info.LastCol) + size_t(column - 1);
    for (size_t i = 0; i < bytes.size(); ++i) file[record * 128 + offset + i] = char(bytes[i]);
    return file;
}

TEST(LevelFaults, ADamagedHouseFileIsToldAndTheGameGoesBackToTheMainMenu) {
    const std::string level1 = BuiltFile("Data/level1.vmap");
    ASSERT_EQ(level1.size() % 128, 0u);
    const struct {
        const char* Case;
        std::string Bytes;  // "<missing>", "<folder>" or the file's bytes
    } cases[] = {
        {"missing", "<missing>"},
        {"a folder in its place", "<folder>"},
        {"empty", ""},
        {"cut short", level1.substr(0, level1.size() - 100)},
        {"another house's grid", BuiltFile("Data/level6.vmap")},
        {"a lift out of the house", ChangedRoom(0, 1, 7, {1, 99, 0, 0, 0, 0, 0, 0, 0})},
        {"a door key that does not exist", ChangedRoom(1, 2, 20, {7, 0, 0, 0})},
        {"stairs up from the top floor", ChangedRoom(0, 2, 5, {1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FaultDir dir({"Data/level1.vmap"});
        if (c.Bytes == "<folder>")
            fs::create_directories(fs::path(dir.Path) / "Data/level1.vmap");
        else if (c.Bytes != "<missing>")
            dir.Write("Data/level1.vmap", c.Bytes);

        app::HeadlessGame game(1);
        ASSERT_TRUE(game.Start());
        ToMainMenu(game);
        game.Form.MenuIndex = 0;  // "start game"
        // Through the house's intro into the house, or back to the menu.
        bool started = false;
        for (int frame = 0; frame < 3000; ++frame) {
            if (game.Form.ScreenState == app::ssMainMenu && started) break;
            if (game.Form.ScreenState != app::ssMainMenu) started = true;
            if (frame % 50 == 0) game.Press(vk::Return);
            ASSERT_TRUE(game.Frame());
        }
        EXPECT_EQ(game.Form.ScreenState, app::ssMainMenu);
        ASSERT_EQ(game.Platform.Messages.size(), 1u);
        EXPECT_NE(game.Platform.Messages[0].Text.find("level1.vmap"), std::string::npos)
            << game.Platform.Messages[0].Text;
        EXPECT_EQ(game.Form.OmegaSprite1.Count(), 1);  // the menu's own cursor alone
    }
}

// Regression (found by fuzzing the house files): a room the file lights besides the start room
// got a second set of objects when the thief walked in, and the first set outlived the house.
TEST(LevelFaults, ARoomLitByTheFileIsFurnishedOnceAndClearedWithTheHouse) {
    FaultDir dir({"Data/level1.vmap"});
    platform::HeadlessPlatform screen;
    engine::TOmegaImageList pictures(&screen);
    ASSERT_FALSE(pictures.ImageList.LoadFromFile("Data/data.oil"));
    engine::TOmegaSprite sprites(screen);
    world::Random rng(3);
    const world::WorldContext context{sprites, {pictures.ImageList, 1}, rng};

    // The first house with every room lit and holding a guard, a cat and money.
    std::string file = BuiltFile("Data/level1.vmap");
    for (size_t record = 1; record * 128 < file.size(); ++record) {
        file[record * 128 + 24] = 1;  // lit
        file[record * 128 + 64] = 1;  // guard
        file[record * 128 + 68] = 1;  // cat
        file[record * 128 + 72] = 1;  // money of the first kind
    }
    dir.Write("Data/level1.vmap", file);
    auto house = std::make_unique<world::THouse>();
    std::string error;
    ASSERT_TRUE(world::SetupLevel(*house, context, error)) << error;
    const int built = sprites.Count();

    // The thief walks from the start room into its neighbour and back, as through a door.
    const world::LevelInfo& info = world::LevelTable(1);
    const int row = info.StartRow, column = info.StartColumn;
    for (int step = 0; step < 4; ++step) {
        const int from = column + step % 2, to = column + 1 - step % 2;
        world::HideRoom(*house, sprites, from, row);
        world::ShowRoom(*house, context, to, row, 300.0f);
    }
    EXPECT_LE(sprites.Count(), built);  // the same house, never more of it

    world::ClearHouse(*house, sprites);
    house->BackDoorSprite->Kill();
    sprites.RemoveDead();
    EXPECT_EQ(sprites.Count(), 0);
}

}  // namespace
}  // namespace faults
