// The high-score table and the dialog that clears it.
#include <filesystem>

#include "menu_game.h"
#include "records/settings.h"

namespace menutest {
namespace {

using app::ssClearScores;
using app::ssHighScores;
using app::ssMainMenu;
using Strings = std::vector<std::string>;

constexpr int Clear = 0, ViewOnline = 1, Back = 2;
constexpr int Yes = 0, No = 1;

class HighScores : public MenuGame {
protected:
    void Open() {
        OpenMainItem(HighScoresItem);
        ASSERT_EQ(Form().ScreenState, ssHighScores);
    }
    void Activate(int item) {
        Form().MenuIndex = item;
        Tap(vk::Return);
    }
    // Ten entries named N0 to N9 with scores 50 down to 41, none of them the default values, so a
    // reset or a kept table can be told apart.
    void CustomTable() {
        for (int i = 0; i < 10; ++i)
            Form().Records.HighScores[i] = {"N" + std::to_string(i), std::to_string(50 - i)};
    }
};

TEST_F(HighScores, DrawsTheTenEntriesCentredOnTheirColumns) {
    // Only entry 0 is changed: a long name with non-ASCII bytes. The other nine keep "Anonymous",
    // and the last row's default score is "100".
    Form().Records.HighScores[0] = {"\xC6\xE6-very-long-name-indeed", "123456"};
    Open();
    Game->Frame();
    ASSERT_EQ(DrawnCount("text:Anonymous"), 9);
    const platform::DrawnQuad* name = Drawn("text:\xC6\xE6-very-long-name-indeed");
    const platform::DrawnQuad* score = Drawn("text:123456");
    const platform::DrawnQuad* last = Drawn("text:100");
    ASSERT_TRUE(name && score && last);
    // The horizontal centre of a quad, taken as the midpoint of its first two corners' X.
    auto centre = [](const platform::DrawnQuad* q) {
        return (q->Corners[0].X + q->Corners[1].X) / 2;
    };
    EXPECT_NEAR(centre(name), 360, 1);  // wide names are not cut
    EXPECT_NEAR(centre(score), 625, 1);
    EXPECT_EQ(name->Corners[0].Y, 135);
    // Rows stand 34 px apart from y 135, so the tenth row starts at 135 + 306 = 441.
    EXPECT_EQ(last->Corners[0].Y, 135 + 34 * 9);
    EXPECT_EQ(name->Corners[0].Color, 0xFFFFFFFFu);
    EXPECT_TRUE(Drawn("scr_hiscr"));
}

// Starts on Clear. Left wraps to Back, Right wraps back to Clear, and Right then goes on to
// ViewOnline.
TEST_F(HighScores, LeftAndRightWrapAroundTheThreeButtons) {
    Open();
    EXPECT_EQ(Form().MenuIndex, Clear);
    Tap(vk::Left);
    EXPECT_EQ(Form().MenuIndex, Back);
    Tap(vk::Right);
    EXPECT_EQ(Form().MenuIndex, Clear);
    Taps({vk::Right, vk::Up});  // Up and Down do nothing here
    EXPECT_EQ(Form().MenuIndex, ViewOnline);
}

TEST_F(HighScores, BackSelectsTheHighScoreItemWithItsSoundEscapeIsSilent) {
    Open();
    MarkSounds();
    // Back plays "check" and returns with HighScoresItem selected. Escape returns silently and
    // leaves only the key cursor.
    Activate(Back);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(Form().MenuIndex, HighScoresItem);
    EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});

    OpenMainItem(HighScoresItem);
    MarkSounds();
    Tap(vk::Escape);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_TRUE(SoundsSinceMark().empty());
    EXPECT_EQ(SpriteNames(), Strings{"keycurs"});
}

TEST_F(HighScores, ViewOnlineOpensTheServicePageSilentlyAndStays) {
    Open();
    MarkSounds();
    // The screen stays open, nothing is heard, and exactly one URL is opened on the platform.
    Activate(ViewOnline);
    EXPECT_EQ(Form().ScreenState, ssHighScores);
    EXPECT_TRUE(SoundsSinceMark().empty());
    ASSERT_EQ(Platform().OpenedUrls.size(), 1u);
    EXPECT_EQ(Platform().OpenedUrls[0],
              "http://127.0.0.1:8765/cgi/version.pl?prg=Quorvel&show&type=0");
}

TEST_F(HighScores, ClearAsksOnYesAndYesResetsTheTableWhichReachesTheFileOnClosing) {
    CustomTable();
    Open();
    MarkSounds();
    // Clear plays "check" and opens the dialog on Yes. While the dialog is drawn, the table text
    // is not drawn beneath it.
    Activate(Clear);
    ASSERT_EQ(Form().ScreenState, ssClearScores);
    EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});
    EXPECT_EQ(Form().MenuIndex, Yes);
    Game->Frame();
    EXPECT_TRUE(Form().MenuButtons[Yes]->Highlighted);
    EXPECT_FALSE(Form().MenuButtons[No]->Highlighted);
    EXPECT_TRUE(Drawn("scr_clearhiscr"));
    EXPECT_FALSE(Drawn("text:N0"));  // the table text is not drawn under the dialog
    Tap(vk::Down);
    EXPECT_TRUE(Form().MenuButtons[No]->Highlighted);
    EXPECT_FALSE(Form().MenuButtons[Yes]->Highlighted);

    MarkSounds();
    // Yes returns to the table on Clear with the defaults in place: "Anonymous" and scores 9100
    // minus 1000 per row, so row 9 holds 100.
    Activate(Yes);
    EXPECT_EQ(Form().ScreenState, ssHighScores);
    EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});
    EXPECT_EQ(Form().MenuIndex, Clear);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Form().Records.HighScores[i].Name, "Anonymous");
        EXPECT_EQ(Form().Records.HighScores[i].Score, std::to_string(9100 - 1000 * i));
    }
    EXPECT_EQ(SpriteNames(), (Strings{"scrHiscr", "keycurs"}));
    // The reset alone writes nothing to disk.
    EXPECT_FALSE(std::filesystem::exists("Config.cfg"));

    // Quitting writes it.
    Tap(vk::Escape);
    // The first Escape returns to the main menu. The second opens the quit confirmation, and its
    // item 0 is then activated.
    Tap(vk::Escape);
    Form().MenuIndex = 0;
    Tap(vk::Return);
    EXPECT_TRUE(Game->Ended || Form().Closed);
    // Reads back the file written at the quit, which must hold the reset table.
    records::Records saved;
    records::LoadSettings("Config.cfg", saved);
    EXPECT_EQ(saved.HighScores[0].Score, "9100");
    EXPECT_EQ(saved.HighScores[9].Name, "Anonymous");
}

TEST_F(HighScores, NoAndEscapeKeepTheTableOnlyNoIsHeard) {
    CustomTable();
    Open();
    Activate(Clear);
    MarkSounds();
    // No plays "check" and keeps the table. Escape on the dialog keeps it too, but silently. Both
    // leave only the table's picture and the key cursor.
    Activate(No);
    EXPECT_EQ(Form().ScreenState, ssHighScores);
    EXPECT_EQ(SoundsSinceMark(), Strings{"effect:check"});
    Activate(Clear);
    MarkSounds();
    Tap(vk::Escape);
    EXPECT_EQ(Form().ScreenState, ssHighScores);
    EXPECT_TRUE(SoundsSinceMark().empty());
    EXPECT_EQ(Form().Records.HighScores[0].Name, "N0");
    EXPECT_EQ(SpriteNames(), (Strings{"scrHiscr", "keycurs"}));
}

}  // namespace
}  // namespace menutest
