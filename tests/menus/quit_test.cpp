// The quit confirmation, the way into the exit screen without an exit page, and the in-game
// menu over a level in play.
#include <filesystem>

#include "app/screen_sprites.h"
#include "menu_game.h"
#include "menus/menu.h"
#include "promo/share_screen.h"
#include "records/settings.h"

namespace menutest {
namespace {

using app::ssGameMenu;
using app::ssMainMenu;
using app::ssPlaying;
using app::ssQuitConfirm;
using Strings = std::vector<std::string>;

// Indices into MenuButtons. With two items each Up flips between them: from No (1) Up gives Yes
// (0), and a second Up wraps back to No (1), as the first test checks.
constexpr int Yes = 0, No = 1;

// Adds nothing to MenuGame. Each test starts from the fixture's set-up and only opens the dialog
// itself.
class Quit : public MenuGame {};

// The index is checked right after opening, but the highlights and cursor position only after one
// Frame has run. The key cursor sits at x 320 beside No and at 455 beside Yes.
TEST_F(Quit, OpensOnNoAndUpOrDownMovesTheHighlightAndTheCursor) {
    OpenMainItem(ExitItem);
    ASSERT_EQ(Form().ScreenState, ssQuitConfirm);
    EXPECT_EQ(Form().MenuIndex, No);
    Game->Frame();
    EXPECT_TRUE(Form().MenuButtons[No]->Highlighted);
    EXPECT_FALSE(Form().MenuButtons[Yes]->Highlighted);
    EXPECT_EQ(Form().KeyCursor->X(), 320);
    EXPECT_TRUE(Drawn("scr_ExitTheGame"));
    EXPECT_EQ(DrawnCount("cursor"), 2);  // once among the sprites, once on top
    Tap(vk::Up);
    EXPECT_TRUE(Form().MenuButtons[Yes]->Highlighted);
    EXPECT_FALSE(Form().MenuButtons[No]->Highlighted);
    EXPECT_EQ(Form().KeyCursor->X(), 455);
    Tap(vk::Up);
    EXPECT_EQ(Form().MenuIndex, No);
}

// Return on No plays the check effect and goes back. Escape goes back without a sound, whether the
// dialog was opened from the Exit item or by Escape on the main menu.
TEST_F(Quit, NoIsHeardEscapeIsNotBothReturnToTheMainMenu) {
    OpenMainItem(ExitItem);
    MarkSounds();
    Tap(vk::Return);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});

    Tap(vk::Escape);  // the main menu's Escape asks too, silently
    ASSERT_EQ(Form().ScreenState, ssQuitConfirm);
    MarkSounds();
    Tap(vk::Escape);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_TRUE(SoundsSinceMark().empty());
    // After the dialog closes, the key cursor is the only sprite left, so closing removes the
    // dialog's own sprites.
    EXPECT_EQ(SpriteNames(), Strings{"keycurs"});
}

// Yes reaches the exit screen, closes the form, leaves OmegaGUI1 inactive and the share countdown
// at 0, plays nothing, and writes Config.cfg into the working directory. The next Frame then
// returns false.
TEST_F(Quit, YesWithoutAnExitPageEndsTheProgramAfterWritingTheFile) {
    OpenMainItem(ExitItem);
    Tap(vk::Up);
    MarkSounds();
    Tap(vk::Return);
    EXPECT_EQ(Form().ScreenState, app::ssExitScreen);
    EXPECT_TRUE(Form().Closed);
    EXPECT_FALSE(Form().OmegaGUI1.Active);
    EXPECT_EQ(Form().Share->Countdown, 0);
    EXPECT_TRUE(SoundsSinceMark().empty());
    EXPECT_TRUE(std::filesystem::exists("Config.cfg"));
    EXPECT_FALSE(Game->Frame());
}

// A level in play as the playing frame leaves it when Escape opens the in-game menu.
class GameMenu : public MenuGame {
protected:
    // Builds the state the playing frame leaves behind: lives 2 and level 4, GameTimer running
    // instead of OmegaTimer1, a "value" picture and the "house" backdrop on screen, and Return
    // still held. The menu is then opened over it.
    void SetUp() override {
        MenuGame::SetUp();
        // If the base set-up already failed fatally, the form is left alone and no level is built
        // on top of it.
        if (HasFatalFailure()) return;
        app::TForm1& form = Form();
        app::LeaveState(form, ssMainMenu);
        form.ScreenState = ssPlaying;
        form.Lives = 2;
        form.Level = 4;
        form.Timers.Disable(form.Timers.OmegaTimer1);
        form.Timers.Enable(form.Timers.GameTimer);
        app::AddPicture(form, "b_yes", 100, 100, 500, "value");
        app::AddPicture(form, "mainback", 0, 0, 0, "house");
        // Return stays held, so the tests can check that answering No leaves no key set.
        form.KeyDown(vk::Return) = true;
        Open();
    }
    // Disables Timer1 before entering ssGameMenu, then runs one frame so the menu is drawn. Tests
    // that resume play call it again to reopen the menu.
    void Open() {
        // The playing frame stops the countdown, then opens the menu.
        Form().Timers.Disable(Form().Timers.Timer1);
        app::EnterState(Form(), ssGameMenu);
        Game->Frame();
    }
};

TEST_F(GameMenu, OpensOnNoOverTheLevelWithTheCountdownStopped) {
    EXPECT_EQ(Form().ScreenState, ssGameMenu);
    EXPECT_EQ(Form().MenuIndex, No);
    EXPECT_FALSE(Form().Timers.Timer1.Enabled);
    // Opening removes the "value" picture, keeps "house", and adds the menu's own sprite and the
    // key cursor, in that order.
    EXPECT_EQ(SpriteNames(), (Strings{"house", "menuexitgame", "keycurs"}));  // values gone
    EXPECT_TRUE(Form().MenuButtons[No]->Highlighted);
    EXPECT_TRUE(Drawn("mainback"));
    EXPECT_TRUE(Drawn("scr_ExitTheGame"));
    // Yes is drawn over no.
    const auto& quads = Platform().LastQuads();
    // Returns an iterator to the first recorded quad with that label. Quads are recorded in draw
    // order, so an earlier iterator means drawn earlier and therefore underneath.
    auto at = [&](const std::string& label) {
        return std::find_if(quads.begin(), quads.end(),
                            [&](const auto& q) { return q.Label == label; });
    };
    EXPECT_LT(at("b_no"), at("b_yes"));
    // The panel's numbers: lives, the level's money, the level, centred on x = 720.
    const platform::DrawnQuad* lives = Drawn("text:2");
    const platform::DrawnQuad* level = Drawn("text:4");
    ASSERT_TRUE(lives && level && Drawn("text:0"));
    EXPECT_EQ(lives->Corners[0].Y, 180);
    EXPECT_EQ(level->Corners[0].Y, 350);
    EXPECT_NEAR((level->Corners[0].X + level->Corners[1].X) / 2, 720, 1);
    EXPECT_EQ(level->Corners[0].Color, 0xFFFFFFFFu);
}

// Escape and No both re-enable Timer1 and leave only "house" on screen. Only No plays the check
// effect.
TEST_F(GameMenu, EscapeResumesPlaySilentlyAndNoIsHeardBothLetTheCountdownRunOn) {
    MarkSounds();
    Tap(vk::Escape);
    EXPECT_EQ(Form().ScreenState, ssPlaying);
    EXPECT_TRUE(Form().Timers.Timer1.Enabled);
    EXPECT_TRUE(SoundsSinceMark().empty());
    EXPECT_EQ(SpriteNames(), Strings{"house"});

    Open();
    MarkSounds();
    Tap(vk::Return);
    EXPECT_EQ(Form().ScreenState, ssPlaying);
    EXPECT_TRUE(Form().Timers.Timer1.Enabled);
    EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});
    EXPECT_EQ(SpriteNames(), Strings{"house"});
    // Return was held since SetUp. After No, no key is marked down, so no press survives into the
    // resumed play.
    EXPECT_FALSE(Form().Keys.AnySet());
}

// Yes stops the game music before starting the menu tune. It resets lives to 3 and the level to 1,
// puts the index on StartItem, turns both game timers off and hooks OmegaTimer1 back in. The
// following frame draws the main menu's start button.
TEST_F(GameMenu, YesAbandonsTheGameForTheMainMenuWithTheMenuTune) {
    Tap(vk::Up);
    MarkSounds();
    Tap(vk::Return);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(SoundsSinceMark(), (Strings{"stop:gamemusic", "tune:menumusic"}));
    EXPECT_EQ(Form().MenuIndex, StartItem);
    EXPECT_EQ(Form().Lives, 3);
    EXPECT_EQ(Form().Level, 1);
    EXPECT_FALSE(Form().Timers.Timer1.Enabled);
    EXPECT_FALSE(Form().Timers.GameTimer.Enabled);
    EXPECT_EQ(Form().Timers.Hook(), &Form().Timers.OmegaTimer1);
    Game->Frame();  // the menu frames run on
    EXPECT_TRUE(Drawn("b_stgame"));
}

}  // namespace
}  // namespace menutest
