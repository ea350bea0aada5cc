// The real game on the real back-end (SDL's dummy display) played with SDL's virtual gamepad
// alone: from the title through the main menu into house 1, walking, pausing and leaving.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/game_dir.h"
#include "app/form.h"
#include "app/loop.h"
#include "app/startup.h"
#include "game/game_state.h"
#include "game/player.h"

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

        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);
        ASSERT_NE(pad, nullptr);
        // The sticks at rest, as a real pad reports them when plugged in.
        for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
            SDL_JoystickSetVirtualAxis(pad, axis, 0);
        RunFor(0.2);  // the game finds the pad plugged in
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        form.reset();
        platform.reset();
    }
    // The game's own loop, on the real clock.
    void RunFor(double seconds) {
        const uint64_t until = platform->Now() + static_cast<uint64_t>(seconds * 1e9);
        while (!form->Closed && platform->Now() < until) Step(*form);
    }
    void Press(int button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        RunFor(0.1);
        SDL_JoystickSetVirtualButton(pad, button, 0);
        RunFor(0.2);
    }
    bool Reaches(uint8_t state, double seconds = 2) {
        for (int i = 0; i < seconds * 20 && form->ScreenState != state; ++i) RunFor(0.05);
        return form->ScreenState == state;
    }

    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<TForm1> form;
    testsupport::GameDir dir;
    int device = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(PadPlayer, WalksTheMenusIntoAHouseAndBack) {
    ASSERT_EQ(form->ScreenState, ssTitle);
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Reaches(ssMainMenu));
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(form->MenuIndex, 1);
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(form->MenuIndex, 0);
    Press(SDL_CONTROLLER_BUTTON_X);  // start the game
    ASSERT_TRUE(Reaches(ssLevelIntro));
    Press(SDL_CONTROLLER_BUTTON_X);
    ASSERT_TRUE(Reaches(ssQuickHelp, 30));  // the thief's walk to the house
    // The help waits for a button once it is shown; a press before then is forgotten.
    for (int i = 0; i < 30 && form->ScreenState == ssQuickHelp; ++i) {
        Press(SDL_CONTROLLER_BUTTON_A);
        Reaches(ssPlaying, 0.5);
    }
    ASSERT_TRUE(Reaches(ssPlaying, 10));

    // The left stick walks him into the room.
    const game::TPlayer& thief = *form->Game->Player;
    const int before = thief.RoomOffset;
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    RunFor(0.5);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    RunFor(0.1);
    EXPECT_GT(thief.RoomOffset, before + 10);

    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(Reaches(ssPaused));
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(Reaches(ssPlaying));
    Press(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(Reaches(ssGameMenu));
}

}  // namespace
}  // namespace app
