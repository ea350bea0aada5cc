// The main menu's selection wraps at both ends, and its two ways to the quit confirmation
// differ only in the sound.
#include "menu_game.h"

namespace menutest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(MenuGame, TheMainMenuSelectionWrapsAtBothEnds) {
    EXPECT_EQ(Form().MenuIndex, StartItem);
    Tap(vk::Up);
    EXPECT_EQ(Form().MenuIndex, ExitItem);
    EXPECT_EQ(Form().KeyCursor->Y(), 80 + 70 * ExitItem);
    Tap(vk::Down);
    EXPECT_EQ(Form().MenuIndex, StartItem);
}

TEST_F(MenuGame, EscapeAsksToQuitLikeTheExitButtonButSilently) {
    MarkSounds();
    Tap(vk::Escape);
    EXPECT_EQ(Form().ScreenState, app::ssQuitConfirm);
    EXPECT_TRUE(SoundsSinceMark().empty());
    Tap(vk::Escape);
    MarkSounds();
    OpenMainItem(ExitItem);
    EXPECT_EQ(Form().ScreenState, app::ssQuitConfirm);
    EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});
}

}  // namespace
}  // namespace menutest
