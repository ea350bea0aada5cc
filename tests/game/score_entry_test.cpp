// The final score: the name, the question whether to send it, the high-score rule.
#include "game_fixture.h"

namespace gametest {
namespace {

class ScoreEntry : public GameTest {
public:
    // The last life lost to the laser with `score` points: the name entry is up.
    void LoseWith(int score) {
        Start().HasLaser = true;
        Play(1, 1);
        form().Score = score;
        world::TLaser* laser = Here().LaserSprite;
        laser->LaserMoving = false;
        WalkTo(60);
        laser->SetY(300.0f);
        for (int frame = 0; frame < 500 && form().ScreenState != app::ssScoreEntry; ++frame)
            Frames(1);
        ASSERT_EQ(form().ScreenState, app::ssScoreEntry);
    }
    engine::TOmegaEdit& Field() { return *state().NameEdit; }
};

TEST_F(ScoreEntry, TheNameIsTypedThenConfirmedWithEnter) {
    WriteFiles();
    LoseWith(0);
    EXPECT_TRUE(state().NameEntryActive);
    EXPECT_NE(Find("lose"), nullptr);
    EXPECT_NE(Find("Vor"), nullptr);  // the house stays under the picture
    EXPECT_EQ(Field().Text, "");
    Frames(1);
    EXPECT_TRUE(Drew("text:0"));

    Press(vk::Return);  // nothing to confirm yet
    EXPECT_TRUE(state().NameEntryActive);
    EXPECT_FALSE(form().KeyDown(vk::Return));

    game->Type("Вор-карманник");  // Cyrillic and punctuation; ten at most
    Frames(1);
    EXPECT_EQ(Field().Text, platform::Utf8ToCp1251("Вор-карман"));
    game->KeyDown(vk::Back);
    game->KeyUp(vk::Back);
    Frames(1);
    EXPECT_EQ(Field().Text, platform::Utf8ToCp1251("Вор-карма"));
    Press(vk::Return);
    EXPECT_FALSE(state().NameEntryActive);
    EXPECT_EQ(form().Records.PlayerName, platform::Utf8ToCp1251("Вор-карма"));
    EXPECT_FALSE(Field().Visible);
    EXPECT_TRUE(form().MenuButtons[0]->Visible);
    EXPECT_EQ(Find("yourscoreis")->Image()->Name, "scr_send");
    EXPECT_EQ(form().MenuIndex, 1);  // "no" first
}

struct AnswerCase {
    const char* Name;
    int Score;
    bool Yes;
    int Entry;  // the table entry it takes, -1 none
    uint8_t Next;
};

TEST_F(ScoreEntry, EitherAnswerAppliesTheHighScoreRuleAndYesAlsoSends) {
    const AnswerCase cases[] = {
        {"equal to the last entry takes its place", 100, false, 9, app::ssHighScores},
        {"equal to the best takes the top", 9100, false, 0, app::ssHighScores},
        {"too low changes nothing", 99, false, -1, app::ssMainMenu},
        {"yes sends even when too low", 99, true, -1, app::ssMainMenu},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        LoseWith(c.Score);
        const records::HighScoreTable before = form().Records.HighScores;
        game->Type("Вор");
        Frames(1);
        Press(vk::Return);
        if (c.Yes) Press(vk::Up);
        Press(vk::Return);
        EXPECT_EQ(form().ScreenState, c.Next);
        EXPECT_TRUE(form().Timers.OmegaTimer1.Enabled);
        EXPECT_FALSE(form().Timers.GameTimer.Enabled);
        EXPECT_EQ(state().Player, nullptr);
        EXPECT_EQ(Find("lose"), nullptr);
        EXPECT_EQ(Find("house"), nullptr);
        records::HighScoreTable expected = before;
        if (c.Entry >= 0)
            expected[c.Entry] = {platform::Utf8ToCp1251("Вор"), std::to_string(c.Score)};
        for (int i = 0; i < records::HighScoreCount; ++i) {
            EXPECT_EQ(form().Records.HighScores[i].Name, expected[i].Name) << i;
            EXPECT_EQ(form().Records.HighScores[i].Score, expected[i].Score) << i;
        }
        EXPECT_EQ(game->Platform.HttpRequests.empty(), !c.Yes);
        if (c.Yes) {
            ASSERT_FALSE(game->Platform.Messages.empty());
            EXPECT_EQ(game->Platform.Messages.back().Text, "Can't connect to server!");
        }
        Frames(10);  // the menus go on
    }
}

}  // namespace
}  // namespace gametest
