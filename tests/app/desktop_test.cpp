// The desktop's ways into the game, on the real game headless: Alt+Enter on any screen in step
// with the options' switch and Config.cfg, a window that loses the focus pausing a house, the
// window's close asking as Escape does, and a pad walking the menus.
#include <gtest/gtest.h>

#include "../support/game_dir.h"
#include "app/headless_game.h"
#include "records/settings.h"

namespace app {
namespace {

namespace vk = platform::vk;

void Send(HeadlessGame& game, platform::Event::Type kind) {
    platform::Event event;
    event.Kind = kind;
    game.Platform.Inject(event);
}

struct Desktop : ::testing::Test {
    testsupport::GameDir dir;
    HeadlessGame game{1};
    void SetUp() override { ASSERT_TRUE(game.Start()); }
    void PressAndRun(int key, int frames = 10) {
        game.Press(key);
        game.RunUntil(game.FrameNumber + frames);
    }
    bool Reaches(uint8_t state, int frames) {
        for (int i = 0; i < frames && game.Form.ScreenState != state; ++i) game.Frame();
        return game.Form.ScreenState == state;
    }
    int Count(const std::string& image) {
        int count = 0;
        for (const platform::DrawnQuad& quad : game.Platform.LastQuads())
            count += quad.Label == image;
        return count;
    }
};

TEST_F(Desktop, AltEnterSwitchesAnywhereAndTheOptionsAndConfigFollow) {
    Send(game, platform::Event::Type::ToggleFullScreen);  // on the title
    game.RunUntil(5);
    EXPECT_TRUE(game.Platform.IsFullScreen());
    EXPECT_EQ(game.Form.Records.FullScreen, 1);
    EXPECT_EQ(game.Form.ScreenState, ssTitle);  // no key for the screen

    PressAndRun(vk::Space);
    ASSERT_EQ(game.Form.ScreenState, ssMainMenu);
    PressAndRun(vk::Down);
    PressAndRun(vk::Return);
    ASSERT_EQ(game.Form.ScreenState, ssOptions);
    EXPECT_EQ(Count("b_on"), 3);  // full screen, music, sound
    Send(game, platform::Event::Type::ToggleFullScreen);
    game.RunUntil(game.FrameNumber + 5);
    EXPECT_FALSE(game.Platform.IsFullScreen());
    EXPECT_EQ(Count("b_on"), 2);
    EXPECT_EQ(Count("b_off"), 1);
    // Cancel goes back to the settings as they were when the screen opened, but the switch was
    // made outside the screen's own rules and stays.
    PressAndRun(vk::Escape);
    ASSERT_EQ(game.Form.ScreenState, ssMainMenu);
    EXPECT_FALSE(game.Platform.IsFullScreen());
    EXPECT_EQ(game.Form.Records.FullScreen, 0);

    Send(game, platform::Event::Type::ToggleFullScreen);
    Send(game, platform::Event::Type::Terminate);
    game.RunUntil(game.FrameNumber + 5);
    records::Records saved;
    records::LoadSettings("Config.cfg", saved);
    EXPECT_EQ(saved.FullScreen, 1);
}

TEST_F(Desktop, LosingTheFocusPausesAHouseAndNothingElse) {
    Send(game, platform::Event::Type::Deactivate);
    game.RunUntil(5);
    EXPECT_EQ(game.Form.ScreenState, ssTitle);
    PressAndRun(vk::Space);
    Send(game, platform::Event::Type::Deactivate);
    game.RunUntil(game.FrameNumber + 5);
    EXPECT_EQ(game.Form.ScreenState, ssMainMenu);
    PressAndRun(vk::Return);
    ASSERT_EQ(game.Form.ScreenState, ssLevelIntro);
    Send(game, platform::Event::Type::Deactivate);  // the house's intro goes on
    PressAndRun(vk::Return);
    ASSERT_TRUE(Reaches(ssQuickHelp, 1200));
    game.RunUntil(game.FrameNumber + 130);  // the help waits for a key once it is shown
    PressAndRun(vk::Return);
    ASSERT_TRUE(Reaches(ssPlaying, 300));

    game.KeyDown(vk::Right);  // walking when the player turns away
    game.RunUntil(game.FrameNumber + 20);
    Send(game, platform::Event::Type::Deactivate);
    game.RunUntil(game.FrameNumber + 3);
    EXPECT_EQ(game.Form.ScreenState, ssPaused);
    EXPECT_FALSE(game.Form.Keys.RightHeld);
    game.KeyUp(vk::Right);  // comes back later; P goes on as ever
    PressAndRun(vk::P);
    EXPECT_EQ(game.Form.ScreenState, ssPlaying);
}

// The close is a request: from any menu it leads to the quit dialog, a step a frame, as Escape
// does. A pad walks the menus the way players know: A confirms, B goes back.
TEST_F(Desktop, TheWindowsCloseOpensTheQuitDialogAndAPadWalksTheMenus) {
    Send(game, platform::Event::Type::CloseRequest);  // on the title
    ASSERT_TRUE(Reaches(ssQuitConfirm, 20));
    PressAndRun(vk::PadB);
    ASSERT_EQ(game.Form.ScreenState, ssMainMenu);
    game.Form.MenuIndex = 0;  // the dialog left the cursor on Exit
    PressAndRun(vk::Down);
    PressAndRun(vk::PadA);
    ASSERT_EQ(game.Form.ScreenState, ssOptions);
    Send(game, platform::Event::Type::CloseRequest);
    ASSERT_TRUE(Reaches(ssQuitConfirm, 20));
    game.RunUntil(game.FrameNumber + 60);
    EXPECT_EQ(game.Form.ScreenState, ssQuitConfirm);  // and stays: the player answers
    EXPECT_FALSE(game.Form.Closed);
}

}  // namespace
}  // namespace app
