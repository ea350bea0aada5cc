// The final score: the name, the question whether to send it, the high-score rule.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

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
        Frames(state().ResultHold);  // the result picture's moment
        ASSERT_NE(state().NameEdit, nullptr);
    }
    engine::TOmegaEdit& Field() { return *state().NameEdit; }
};

// The end of the game has its moment: 300 frames of the game's clock, each drawn and shown, with
// the result picture on top and nothing of the card; keys pressed meanwhile do not reach it.
TEST_F(ScoreEntry, TheResultPictureStandsAloneForItsFramesBeforeTheCard) {
    Start().HasLaser = true;
    Play(1, 1);
    world::TLaser* laser = Here().LaserSprite;
    laser->LaserMoving = false;
    WalkTo(60);
    laser->SetY(300.0f);
    for (int frame = 0; frame < 500 && form().ScreenState != app::ssScoreEntry; ++frame) Frames(1);
    ASSERT_EQ(form().ScreenState, app::ssScoreEntry);
    EXPECT_EQ(state().ResultHold, 300);
    game->Type("xyz");
    const int presented = game->Platform.FramesPresented;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 150)
            Press(vk::Return);  // a key now must not skip the moment
        else
            Frames(1);
        ASSERT_EQ(game->Platform.LastQuads().back().Label, "lose") << frame;
        ASSERT_FALSE(Drew("yourscoreis")) << frame;
        ASSERT_EQ(state().NameEdit == nullptr, frame < 299) << frame;
    }
    EXPECT_EQ(game->Platform.FramesPresented - presented, 300);
    Frames(1);
    EXPECT_TRUE(Drew("yourscoreis"));
    EXPECT_TRUE(state().NameEntryActive);
    EXPECT_EQ(state().NameEdit->Text, "");  // nothing typed during the moment arrived
    EXPECT_FALSE(form().KeyDown(vk::Return));
}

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

// What a player does in a text field: "<Home>", "<End>", "<Left>", "<Right>", "<Delete>" and
// "<Back>" are keys, anything else is typed (UTF-8).
struct FieldCase {
    const char* What;
    std::vector<std::string> Steps;
    const char* Text;  // UTF-8
};

// The name field edits as the options' motto field does: the same keys give the same text.
TEST_F(ScoreEntry, TheCaretKeysEditTheNameAsTheyEditTheMotto) {
    const FieldCase cases[] = {
        {"Latin letters, typed and put right", {"Thief", "<Home>", "A", "<End>", "z"}, "AThiefz"},
        {"delete takes the letter after the caret",
         {"abcd", "<Left>", "<Left>", "<Delete>", "X"},
         "abXd"},
        {"backspace takes the letter before the caret", {"abcd", "<Left>", "<Back>"}, "abd"},
        {"the bar is refused", {"a|b|"}, "ab"},
        {"Cyrillic between Cyrillic", {"Вор", "<Home>", "<Right>", "Ж"}, "ВЖор"},
        {"ten at most wherever the caret stands", {"0123456789", "<Home>", "x"}, "0123456789"},
        {"keys at the ends do nothing",
         {"<Left>", "<Back>", "<Delete>", "ab", "<Right>", "c"},
         "abc"},
    };
    auto edit = [this](const FieldCase& c) {
        for (const std::string& step : c.Steps) {
            const int key = step == "<Home>"     ? vk::Home
                            : step == "<End>"    ? vk::End
                            : step == "<Left>"   ? vk::Left
                            : step == "<Right>"  ? vk::Right
                            : step == "<Delete>" ? vk::Delete
                            : step == "<Back>"   ? vk::Back
                                                 : 0;
            if (key != 0) {
                Press(key);
            } else {
                game->Type(step);
                Frames(1);
            }
        }
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.What);
        LoseWith(200);
        edit(c);
        const std::string name = Field().Text;
        EXPECT_EQ(name, platform::Utf8ToCp1251(c.Text));
        ASSERT_FALSE(name.empty());
        Press(vk::Return);
        EXPECT_EQ(form().Records.PlayerName, name);
        Press(vk::Return);                                 // "no"
        ASSERT_EQ(form().ScreenState, app::ssHighScores);  // 200 takes the last place
        EXPECT_EQ(form().Records.HighScores[9].Name, name);

        Press(vk::Escape);
        ASSERT_EQ(form().ScreenState, app::ssMainMenu);
        form().MenuIndex = 1;  // options
        Press(vk::Return);
        ASSERT_EQ(form().ScreenState, app::ssOptions);
        Press(vk::Up);  // from Cancel to the motto
        Press(vk::Return);
        ASSERT_TRUE(form().Menus.OptionsEditing);
        edit(c);
        EXPECT_EQ(form().Menus.OptionsEdit->Text, name);
        EXPECT_EQ(form().MenuIndex, 5);  // the caret keys moved no selection
    }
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
        {"between two entries moves the lower ones down", 5000, false, 5, app::ssHighScores},
        {"equal to the best goes in below it", 9100, false, 1, app::ssHighScores},
        {"equal to the last entry stays out", 100, false, -1, app::ssMainMenu},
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
        if (c.Entry >= 0) {
            std::move_backward(expected.begin() + c.Entry, expected.end() - 1, expected.end());
            expected[c.Entry] = {platform::Utf8ToCp1251("Вор"), std::to_string(c.Score)};
        }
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

TEST_F(ScoreEntry, TwoGamesWithTheSameScoreBothKeepTheirPlaces) {
    const std::string first = platform::Utf8ToCp1251("Вор"),
                      second = platform::Utf8ToCp1251("Тать");
    records::HighScoreTable kept = records::DefaultHighScores();
    for (const char* name : {"Вор", "Тать"}) {
        LoseWith(5000);
        form().Records.HighScores = kept;  // one table, as the settings file carries it
        Field().Text.clear();
        game->Type(name);
        Frames(1);
        Press(vk::Return);
        Press(vk::Return);
        ASSERT_EQ(form().ScreenState, app::ssHighScores) << name;
        kept = form().Records.HighScores;
    }
    const records::HighScoreTable& table = kept;
    const std::pair<std::string, std::string> expected[] = {
        {"Anonymous", "9100"}, {"Anonymous", "8100"}, {"Anonymous", "7100"}, {"Anonymous", "6100"},
        {"Anonymous", "5100"}, {first, "5000"},       {second, "5000"},      {"Anonymous", "4100"},
        {"Anonymous", "3100"}, {"Anonymous", "2100"}};
    for (int i = 0; i < records::HighScoreCount; ++i)
        EXPECT_EQ(std::make_pair(table[i].Name, table[i].Score), expected[i]) << i;
}

// The game's end hashes the data files for its tape: a FIFO (no writer ever comes) or a device in
// place of a house file neither holds the game there nor costs the high score.
TEST_F(ScoreEntry, AWrongHouseFileAtTheEndNeitherHangsNorLosesTheHighScore) {
    for (const char* kind : {"fifo", "/dev/zero"}) {
        SCOPED_TRACE(kind);
        LoseWith(5000);
        const std::filesystem::path house = world::LevelTable(6).File;
        std::filesystem::remove(house);
        if (std::string(kind) == "fifo")
            ASSERT_EQ(mkfifo(house.c_str(), 0644), 0);
        else
            std::filesystem::create_symlink(kind, house);
        game->Type("Keeper");
        Frames(1);
        Press(vk::Return);
        Press(vk::Return);
        EXPECT_EQ(form().ScreenState, app::ssHighScores);
        EXPECT_EQ(form().Records.HighScores[5].Name, "Keeper");
        EXPECT_EQ(form().Records.HighScores[5].Score, "5000");
        std::filesystem::remove(house);
    }
}

}  // namespace
}  // namespace gametest
