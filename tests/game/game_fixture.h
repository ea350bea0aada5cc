// The real game on the headless back-end, in a game directory of its own with a small data file
// of plain pictures whose sizes make every contact easy to work out, and six house files the test
// writes itself. The thief is 60 x 100 at (300, 260); on level 1 the start room's left wall is
// at screen x 340 - RoomOffset and its top at y 190.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_dir.h"
#include "app/headless_game.h"
#include "app/states.h"
#include "engine/oil_writer.h"
#include "game/game_state.h"
#include "game/player.h"
#include "platform/platform.h"
#include "world/house.h"
#include "world/level_file.h"
#include "world/level_table.h"

namespace gametest {

namespace vk = platform::vk;
using testsupport::SolidImage;

inline std::vector<uint8_t> GameData() {
    // clang-format off
    std::vector<engine::OilImage> images = {
        SolidImage("glyphs", 16, 24, 109),
        SolidImage("back_first", 800, 600),
        SolidImage("mainback", 800, 600),
        SolidImage("cursor", 40, 40),
        SolidImage("scr_choose", 800, 600),
        SolidImage("okna", 40, 40, 6),
        SolidImage("scr_levcompl", 300, 200),
        SolidImage("scr_lastlevcompl", 300, 200),
        SolidImage("gamecompl", 800, 600),
        SolidImage("lose", 800, 600),
        SolidImage("pause", 500, 150),
        SolidImage("scr_fasthelp", 400, 300),
        SolidImage("seiftake", 800, 600),
        SolidImage("timesup", 300, 100),
        SolidImage("yourscoreis", 300, 100),
        SolidImage("scr_send", 300, 100),
        SolidImage("editname", 200, 40),
        SolidImage("panel", 150, 600),
        SolidImage("playerkeys", 30, 30, 4),
        SolidImage("think", 150, 100, 4),
        SolidImage("lockplate", 14, 22, 4),
        SolidImage("guardlight", 20, 12, 24),
        SolidImage("housesigns", 104, 40, 6),
        SolidImage("values", 40, 20, 4),
        SolidImage("heart", 20, 20, 6),
        SolidImage("level1stairs", 100, 200, 2),
        SolidImage("level1lift", 100, 180, 8),
        SolidImage("level2lift", 100, 180, 8),
        SolidImage("keysboard", 60, 40),
        SolidImage("keys", 16, 16, 4),
        SolidImage("money", 40, 40, 4),
        SolidImage("seif", 90, 90),
        SolidImage("priztime", 50, 50, 5),
        SolidImage("prizlife", 50, 50, 5),
        SolidImage("guy", 60, 120, 11),
        SolidImage("cat", 40, 30, 21),
        SolidImage("laser", 20, 10, 2),
        SolidImage("siren", 20, 20, 4),
        SolidImage("fon", 200, 200, 6),
        SolidImage("scr_opt", 700, 400),
        SolidImage("Edit", 200, 50),
        SolidImage("scr_hiscr", 700, 500),
    };
    // clang-format on
    for (const char* thief : {"vor_idet", "vor_oglyad", "vor_take", "vor_openwithkey",
                              "vor_onstairs", "vor_crush", "vor_scare", "vor_lookup", "vor_stoit"})
        images.push_back(SolidImage(thief, 60, 100, 16));
    for (int level = 1; level <= 6; ++level) {
        const std::string l = "level" + std::to_string(level);
        images.push_back(SolidImage(l + "walls", 200, 200, 8));
        images.push_back(SolidImage(l + "doors", 20, 120, 2));
        images.push_back(SolidImage(l + "backdoors", 80, 200, 5));
        images.push_back(SolidImage(l + "wideinterior", 100, 60, 6));
        images.push_back(SolidImage(l + "thininterior", 40, 100, 7));
    }
    for (const char* button :
         {"b_stgame", "b_opt", "b_hiscr", "b_help", "b_visit", "b_exit", "b_yes", "b_no", "b_apply",
          "b_cancel", "b_on", "b_off", "b_back", "b_clrhiscr", "b_viewwhiscr"})
        images.push_back(SolidImage(button, 200, 50, 2));
    return engine::WriteImageLibrary(images);
}

// A house of the level's size with nothing in it but the lit start room.
inline world::THouse EmptyHouse(int level) {
    const world::LevelInfo& info = world::LevelTable(level);
    world::THouse house;
    house.LastRow = info.LastRow;
    house.LastCol = info.LastCol;
    for (int row = 0; row <= info.LastRow; ++row)
        for (int column = 1; column <= info.LastCol; ++column) house.Room(row, column).DoorKey = -1;
    house.Room(info.StartRow, info.StartColumn).Lit = true;
    return house;
}

// A door in the right wall of the room, open or locked with `key` (-1: none).
inline void Door(world::TRoom& room, bool open, int key = -1) {
    room.HasDoor = true;
    room.DoorOpen = open;
    room.DoorKey = key;
}

class GameTest : public ::testing::Test {
public:
    GameTest() { ResetHouses(); }

    void ResetHouses() {
        for (int level = 1; level <= 6; ++level) houses[level - 1] = EmptyHouse(level);
    }

    // The room of house `level` at (row, column).
    world::TRoom& Room(int level, int row, int column) {
        return houses[level - 1].Room(row, column);
    }
    // The start room of level 1, and its neighbours on the ground floor.
    world::TRoom& Start(int column = 1) { return Room(1, 2, column); }

    void WriteFiles() {
        dir.Write("Data/data.oil", GameData());
        for (int level = 1; level <= 6; ++level)
            dir.Write(world::LevelTable(level).File, world::EncodeLevel(houses[level - 1]));
    }

    // The game from its title screen.
    app::HeadlessGame& Boot(uint64_t seed = 1) {
        WriteFiles();
        game = std::make_unique<app::HeadlessGame>(seed);
        EXPECT_TRUE(game->Start());
        return *game;
    }

    // Straight into a house, as the intro would hand over, countdown running.
    app::HeadlessGame& Play(int level = 1, int lives = 3) {
        Boot();
        app::TForm1& f = form();
        f.Level = level;
        f.Lives = lives;
        f.Score = 0;
        f.QuickHelpPending = false;
        f.Timers.Disable(f.Timers.OmegaTimer1);
        f.Timers.Enable(f.Timers.GameTimer);
        app::EnterState(f, app::ssPlaying);
        return *game;
    }

    app::TForm1& form() { return game->Form; }
    game::GameState& state() { return *form().Game; }
    game::TPlayer& thief() { return *state().Player; }
    world::THouse& house() { return state().House; }
    // The game's own map of the room the thief is in.
    world::TRoom& Here() { return house().Room(thief().Floor, thief().Column); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Frame();
    }
    // Down for one frame, up before the next: one release.
    void Press(int key) {
        game->Press(key);
        game->Frame();
    }
    // Holds the arrow until the thief stands at `offset`, then lets go.
    void WalkTo(int offset) {
        const int key = offset > thief().RoomOffset ? vk::Right : vk::Left;
        game->KeyDown(key);
        for (int frames = 0;
             frames < 200 && form().ScreenState == app::ssPlaying && thief().RoomOffset != offset;
             ++frames)
            game->Frame();
        game->KeyUp(key);
        game->Frame();
        ASSERT_EQ(thief().RoomOffset, offset);
    }
    // One frame with the arrow held: turns him, and steps him unless a wall is there.
    void Face(int key) {
        game->KeyDown(key);
        game->Frame();
        game->KeyUp(key);
        game->Frame();
    }
    // Until the running sequence has handed the frames back.
    int FinishSequence(int limit = 2000) {
        int frames = 0;
        while (form().Timers.AnimTimer.Enabled && frames < limit) {
            game->Frame();
            ++frames;
        }
        return frames;
    }
    bool Running(game::Seq seq) { return state().Running(seq); }

    int Played(const std::string& effect) const {
        int count = 0;
        for (const auto& sound : game->Platform.Sounds)
            if (sound.What == platform::HeadlessPlatform::SoundEvent::Kind::PlayEffect &&
                sound.Name == effect)
                ++count;
        return count;
    }
    bool Drew(const std::string& label) const {
        for (const platform::DrawnQuad& quad : game->Platform.LastQuads())
            if (quad.Label == label) return true;
        return false;
    }
    // The colour of a text drawn in the last frame; 0 when it was not drawn.
    uint32_t TextColor(const std::string& text) const {
        for (const platform::DrawnQuad& quad : game->Platform.LastQuads())
            if (quad.Label == "text:" + text) return quad.Corners[0].Color;
        return 0;
    }
    engine::TSprite* Find(const std::string& name) {
        for (int i = 0; i < form().OmegaSprite1.Count(); ++i) {
            engine::TSprite* sprite = form().OmegaSprite1.Items(i);
            if (sprite->Name() == name && !sprite->Dead()) return sprite;
        }
        return nullptr;
    }

    testsupport::GameDir dir{false};
    std::array<world::THouse, 6> houses;
    std::unique_ptr<app::HeadlessGame> game;
};

}  // namespace gametest
