// The help screen: its three pages, the moves between Back, Next and Prev, and the way out.
#include "menu_game.h"

namespace menutest {
namespace {

using app::ssHelp;
using app::ssMainMenu;
using Strings = std::vector<std::string>;

// Button indices as MenuIndex values. Back is 0, the same value as StartItem, so leaving by Back
// leaves the main menu on its start item.
constexpr int Back = 0, Next = 1, Prev = 2;

class Help : public MenuGame {
protected:
    // An ASSERT failing inside this void helper returns only from the helper, so the calling test
    // goes on and reports its own failures.
    void Open() {
        OpenMainItem(HelpItem);
        ASSERT_EQ(Form().ScreenState, ssHelp);
    }
    // Sets the selection directly instead of moving to it, so no move sound is made; the Return
    // tap then runs the one frame that acts on it.
    void Activate(int item) {
        Form().MenuIndex = item;
        Tap(vk::Return);
    }
    // Searches the live sprites for the one named "scrHelp" and returns its image's name, or an
    // empty string once the screen has gone.
    std::string PageImage() {
        for (int i = 0; i < Form().OmegaSprite1.Count(); ++i) {
            engine::TSprite* sprite = Form().OmegaSprite1.Items(i);
            if (sprite->Name() == "scrHelp") return sprite->Image()->Name;
        }
        return "";
    }
};

TEST_F(Help, PagesTurnWithNextAndPrevAndStopAtBothEndsWithTheirSound) {
    Open();
    EXPECT_EQ(Form().MenuIndex, Back);
    EXPECT_EQ(PageImage(), "scr_help");
    struct Step {
        int Item;
        const char* Page;
    };
    // Prev on page one and Next on page three leave the page as it is, yet every press, even one
    // at an end, plays "check" once.
    const Step steps[] = {{Prev, "scr_help"},  {Next, "scr_help2"}, {Next, "scr_help3"},
                          {Next, "scr_help3"}, {Prev, "scr_help2"}, {Prev, "scr_help"},
                          {Prev, "scr_help"}};
    for (const Step& step : steps) {
        MarkSounds();
        Activate(step.Item);
        EXPECT_EQ(PageImage(), step.Page);
        EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});
    }
    // Two Prevs after the third page, plus one at the start, bring it back to page 1.
    EXPECT_EQ(Form().Menus.HelpPage, 1);
    Game->Frame();
    EXPECT_TRUE(Drawn("scr_help"));
    EXPECT_TRUE(Drawn("b_prev"));
}

TEST_F(Help, MovesFollowTheButtonsNeighboursWithoutWrapping) {
    Open();
    struct Move {
        int Key;
        int Expected;
    };
    // Traced neighbours: Left on Back stays on Back; Up on Back goes to Prev; Left on Prev goes to
    // Next; Right on Next goes to Prev; Down on Next goes to Back; Down on Back goes to Prev; Up
    // on Prev goes to Back; Right on Back goes to Next.
    const Move moves[] = {{vk::Left, Back},  {vk::Up, Prev},   {vk::Left, Next}, {vk::Right, Prev},
                          {vk::Right, Next}, {vk::Down, Back}, {vk::Down, Prev}, {vk::Up, Back},
                          {vk::Right, Next}, {vk::Down, Back}};
    for (const Move& move : moves) {
        // Clears the key state so a key still marked from the last tap is not read again in this
        // frame.
        Form().Keys.Clear();
        Tap(move.Key);
        EXPECT_EQ(Form().MenuIndex, move.Expected) << "after key " << move.Key;
    }
    // The cursor points at Back, mirrored.
    EXPECT_EQ(Form().KeyCursor->X(), 240);
    EXPECT_TRUE(Form().KeyCursor->MirrorX);
}

TEST_F(Help, OnNextDownAndLeftTogetherSelectBackAndLeftWaits) {
    Open();
    Form().MenuIndex = Next;
    // Down moves Next to Back in the same frame. Left stays pressed because Back has no neighbour
    // to its left.
    Together({vk::Down, vk::Left});
    EXPECT_EQ(Form().MenuIndex, Back);
    EXPECT_TRUE(Form().KeyDown(vk::Left));
    Game->Frame();
    EXPECT_EQ(Form().MenuIndex, Back);  // Back does not use Left
}

TEST_F(Help, BackIsHeardEscapeIsNotAndTheScreenAlwaysOpensOnItsFirstPage) {
    Open();
    Activate(Next);
    Activate(Next);
    MarkSounds();
    Tap(vk::Escape);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_TRUE(SoundsSinceMark().empty());
    // After Escape, only the key cursor is left among the sprites, so the pages and buttons were
    // freed.
    EXPECT_EQ(SpriteNames(), Strings{"keycurs"});

    // Reopening after leaving on page three shows page one again with Back selected.
    OpenMainItem(HelpItem);
    EXPECT_EQ(Form().Menus.HelpPage, 1);
    EXPECT_EQ(PageImage(), "scr_help");
    EXPECT_EQ(Form().MenuIndex, Back);
    MarkSounds();
    Activate(Back);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});
    EXPECT_EQ(Form().MenuIndex, StartItem);  // Back's index selects start
    EXPECT_FALSE(Form().Keys.AnySet());
}

}  // namespace
}  // namespace menutest
