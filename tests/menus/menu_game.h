// The real game on the headless back-end in a game directory of its own, with a small data file
// that holds every picture the menu screens look up, and the moves a player makes on them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_dir.h"
#include "app/headless_game.h"
#include "app/states.h"

namespace menutest {

using platform::HeadlessPlatform;
namespace vk = platform::vk;

inline std::vector<uint8_t> MenuData() {
    using testsupport::SolidImage;
    std::vector<engine::OilImage> images = {
        SolidImage("glyphs", 16, 24, 109),      SolidImage("back_first", 800, 600),
        SolidImage("mainback", 800, 600),       SolidImage("b_logo", 100, 50),
        SolidImage("logo_vekt", 100, 50),       SolidImage("cursor", 40, 40, 2),
        SolidImage("cursor_mouse", 16, 16),     SolidImage("Edit", 150, 40),
        SolidImage("scr_opt", 700, 500),        SolidImage("scr_help", 700, 500),
        SolidImage("scr_help2", 700, 500),      SolidImage("scr_help3", 700, 500),
        SolidImage("scr_help_pad", 700, 500),   SolidImage("scr_hiscr", 700, 500),
        SolidImage("scr_clearhiscr", 300, 300), SolidImage("scr_ExitTheGame", 300, 300),
    };
    for (const char* button : {"b_stgame", "b_opt", "b_hiscr", "b_help", "b_visit", "b_exit",
                               "b_apply", "b_cancel", "b_on", "b_off", "b_back", "b_next", "b_prev",
                               "b_clrhiscr", "b_viewwhiscr", "b_yes", "b_no"})
        images.push_back(SolidImage(button, 120, 50, 2));
    return engine::WriteImageLibrary(images);
}

// Main-menu items.
constexpr int StartItem = 0, OptionsItem = 1, HighScoresItem = 2, HelpItem = 3, ExitItem = 5;

class MenuGame : public ::testing::Test {
protected:
    testsupport::GameDir Dir{false};
    std::unique_ptr<app::HeadlessGame> Game;

    void SetUp() override {
        Dir.Write("Data/data.oil", MenuData());
        BeforeStart();
        Game = std::make_unique<app::HeadlessGame>(1);
        ASSERT_TRUE(Game->Start());
        Game->Frame();  // the title
        Tap(vk::Space);
        ASSERT_EQ(Form().ScreenState, app::ssMainMenu);
    }
    // A test's files that the start-up reads (Config.cfg, the exit page).
    virtual void BeforeStart() {}

    app::TForm1& Form() { return Game->Form; }
    HeadlessPlatform& Platform() { return Game->Platform; }

    // One key released, then the frame that sees it.
    void Tap(int key) {
        Game->Press(key);
        Game->Frame();
    }
    void Taps(std::initializer_list<int> keys) {
        for (int key : keys) Tap(key);
    }
    // Several keys released before one frame.
    void Together(std::initializer_list<int> keys) {
        for (int key : keys) Game->Press(key);
        Game->Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Game->Frame();
    }
    // From the main menu's start item, the item `index` activated.
    void OpenMainItem(int index) {
        ASSERT_EQ(Form().ScreenState, app::ssMainMenu);
        Form().MenuIndex = index;
        Tap(vk::Return);
    }

    // Sounds from here on, as "effect:name" and "tune:name" / "stop:name".
    size_t MarkSounds() { return mark_ = Platform().Sounds.size(); }
    std::vector<std::string> SoundsSinceMark() const {
        std::vector<std::string> out;
        const auto& sounds = Game->Platform.Sounds;
        using Kind = HeadlessPlatform::SoundEvent::Kind;
        for (size_t i = mark_; i < sounds.size(); ++i) {
            const auto& sound = sounds[i];
            const char* kind = sound.What == Kind::PlayEffect   ? "effect:"
                               : sound.What == Kind::PlayTune   ? "tune:"
                               : sound.What == Kind::StopTune   ? "stop:"
                               : sound.What == Kind::StopEffect ? "stopeffect:"
                                                                : "release:";
            out.push_back(kind + sound.Name);
        }
        return out;
    }

    const platform::DrawnQuad* Drawn(const std::string& label) const {
        for (const platform::DrawnQuad& quad : Game->Platform.LastQuads())
            if (quad.Label == label) return &quad;
        return nullptr;
    }
    int DrawnCount(const std::string& label) const {
        const auto& quads = Game->Platform.LastQuads();
        return int(std::count_if(quads.begin(), quads.end(),
                                 [&](const platform::DrawnQuad& q) { return q.Label == label; }));
    }
    // The sprites alive, by name.
    std::vector<std::string> SpriteNames() {
        std::vector<std::string> names;
        for (int i = 0; i < Form().OmegaSprite1.Count(); ++i)
            names.push_back(Form().OmegaSprite1.Items(i)->Name());
        return names;
    }

private:
    size_t mark_ = 0;
};

}  // namespace menutest
