// The main menu's selection wraps at both ends, and its two ways to the quit confirmation
// differ only in the sound. Every menu, once left, has freed what it made and nothing else.
#include "app/screen_sprites.h"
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

// The buttons stand at different distances from the torch: its beam is drawn on to each.
TEST_F(MenuGame, TheTorchBeamReachesTheSelectedButton) {
    for (int item = StartItem; item <= ExitItem; ++item) {
        Form().MenuIndex = item;
        Game->Frame();
        const platform::DrawnQuad* beam = nullptr;
        for (const platform::DrawnQuad& quad : Platform().LastQuads())
            if (quad.Label == "cursor" && quad.Frame == 1) beam = &quad;
        ASSERT_NE(beam, nullptr) << item;
        const engine::TOmegaButton& button = *Form().MenuButtons[item];
        EXPECT_EQ(Form().KeyCursor->X(), 60) << item;  // the torch keeps its place
        // Quads are drawn half a pixel up and left, onto the pixel centres.
        EXPECT_NEAR(beam->Corners[0].X, 60 + 196, 0.5) << item;
        EXPECT_GT(beam->Corners[1].X, button.X) << item;
        EXPECT_LT(beam->Corners[1].X, button.X + button.Width / 2) << item;
        EXPECT_NEAR(beam->Corners[0].Y, Form().KeyCursor->Y(), 0.5) << item;
    }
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

// Enter on Exit and Escape released in one frame: one quit dialog, and once it is answered no
// torch is left over the house.
TEST_F(MenuGame, EnterAndEscapeTogetherOnExitAskToQuitOnce) {
    Form().MenuIndex = ExitItem;
    Together({vk::Return, vk::Escape});
    EXPECT_EQ(Form().ScreenState, app::ssQuitConfirm);
    Tap(vk::Escape);  // no: back to the menu
    ASSERT_EQ(Form().ScreenState, app::ssMainMenu);
    OpenMainItem(StartItem);
    ASSERT_EQ(Form().ScreenState, app::ssLevelIntro);
    Frames(2);
    for (const platform::DrawnQuad& quad : Platform().LastQuads()) EXPECT_NE(quad.Label, "cursor");
}

// A sprite beneath the menus (lower than any of theirs, so first in the engine) outlives every
// screen's teardown: each frees the pictures and cursors it made, whatever lies at depth 0.
TEST_F(MenuGame, EveryMenuLeftFreesWhatItMadeAndNothingElse) {
    struct Visit {
        const char* Screen;
        int Item;
        std::vector<int> Keys;  // from the screen back to the main menu
    };
    const Visit visits[] = {
        {"options", OptionsItem, {vk::Escape}},
        {"help", HelpItem, {vk::Escape}},
        {"high scores and their clear dialog",
         HighScoresItem,
         {vk::Return, vk::Escape, vk::Escape}},
        {"quit", ExitItem, {vk::Escape}},
    };
    app::AddPicture(Form(), "b_logo", 0, 0, -1, "beneath");
    for (const Visit& visit : visits) {
        OpenMainItem(visit.Item);
        for (int key : visit.Keys) Tap(key);
        ASSERT_EQ(Form().ScreenState, app::ssMainMenu) << visit.Screen;
        EXPECT_EQ(SpriteNames(), (Strings{"beneath", "keycurs"})) << visit.Screen;
        EXPECT_EQ(Form().KeyCursor, Form().OmegaSprite1.Items(1)) << visit.Screen;
    }
}

}  // namespace
}  // namespace menutest
