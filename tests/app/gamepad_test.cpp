// The real game on the real back-end (SDL's dummy display) played with SDL's virtual gamepad
// alone: from the title through the main menu into house 1, walking, pausing and leaving.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/game_dir.h"
#include "app/form.h"
#include "app/loop.h"
#include "app/startup.h"
#include "game/game_state.h"
#include "game/player.h"
#include "platform/virtual_pad.h"

namespace app {
namespace {

class PadPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        platform = platform::CreateSdlPlatform();
        form = std::make_unique<TForm1>(*platform);
        form->Random.Seed(1);
        if (!FormCreate(*form)) GTEST_SKIP() << "the game cannot start here";
        FormShow(*form);
        FormActivate(*form);

        pad = std::make_unique<platform::VirtualPad>();
        ASSERT_TRUE(pad->Plugged()) << pad->Error();
        RunFor(0.2);  // the game finds the pad plugged in
    }
    void TearDown() override {
        pad.reset();
        form.reset();
        platform.reset();
    }
    // The game's own loop, on the real clock.
    void RunFor(double seconds) {
        const uint64_t until = platform->Now() + static_cast<uint64_t>(seconds * 1e9);
        while (!form->Closed && platform->Now() < until) Step(*form);
    }
    void Press(platform::PadButton button) {
        pad->Set(button, true);
        RunFor(0.1);
        pad->Set(button, false);
        RunFor(0.2);
    }
    bool Reaches(uint8_t state, double seconds = 2) {
        for (int i = 0; i < seconds * 20 && form->ScreenState != state; ++i) RunFor(0.05);
        return form->ScreenState == state;
    }

    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<TForm1> form;
    testsupport::GameDir dir;
    std::unique_ptr<platform::VirtualPad> pad;
};

using Button = platform::PadButton;

TEST_F(PadPlayer, WalksTheMenusIntoAHouseAndBack) {
    ASSERT_EQ(form->ScreenState, ssTitle);
    Press(Button::A);
    ASSERT_TRUE(Reaches(ssMainMenu));
    Press(Button::DPadDown);
    EXPECT_EQ(form->MenuIndex, 1);
    Press(Button::DPadUp);
    EXPECT_EQ(form->MenuIndex, 0);
    Press(Button::A);  // A confirms: start the game
    ASSERT_TRUE(Reaches(ssLevelIntro));
    Press(Button::A);
    ASSERT_TRUE(Reaches(ssQuickHelp, 30));  // the thief's walk to the house
    // The help waits for a button once it is shown; a press before then is forgotten.
    for (int i = 0; i < 30 && form->ScreenState == ssQuickHelp; ++i) {
        Press(Button::A);
        Reaches(ssPlaying, 0.5);
    }
    ASSERT_TRUE(Reaches(ssPlaying, 10));

    // The left stick walks him into the room.
    const game::TPlayer& thief = *form->Game->Player;
    const int before = thief.RoomOffset;
    pad->Set(platform::PadAxis::LeftX, 32767);
    // A pixel a frame; a busy machine runs fewer frames in the same time.
    for (int i = 0; i < 100 && thief.RoomOffset <= before + 10; ++i) RunFor(0.05);
    pad->Set(platform::PadAxis::LeftX, 0);
    RunFor(0.1);
    EXPECT_GT(thief.RoomOffset, before + 10);

    Press(Button::Start);
    ASSERT_TRUE(Reaches(ssPaused));
    Press(Button::Start);
    ASSERT_TRUE(Reaches(ssPlaying));
    Press(Button::Back);
    ASSERT_TRUE(Reaches(ssGameMenu));
    Press(Button::B);  // B goes back, into the house
    EXPECT_TRUE(Reaches(ssPlaying));
}

}  // namespace
}  // namespace app
