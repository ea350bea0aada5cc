// The road of a game around the houses: intro, quick help, pause, a refused house file, the
// sixth house.
#include "game_fixture.h"

namespace gametest {
namespace {

TEST_F(GameTest, FromTheMainMenuThroughTheIntroAndTheQuickHelpIntoTheFirstHouse) {
    Boot();
    Press(vk::Space);  // the title
    ASSERT_EQ(form().ScreenState, app::ssMainMenu);
    Press(vk::Return);  // start
    ASSERT_EQ(form().ScreenState, app::ssLevelIntro);
    EXPECT_TRUE(form().Timers.GameTimer.Enabled);
    Frames(100);
    EXPECT_TRUE(Drew("text:press enter to start"));
    Press(vk::Return);
    Frames(820);
    EXPECT_EQ(form().ScreenState, app::ssLevelIntro);
    EXPECT_TRUE(Drew("text:Level 1"));
    Frames(1);  // 821 frames after the one that took Enter
    EXPECT_EQ(form().ScreenState, app::ssQuickHelp);
    EXPECT_FALSE(form().QuickHelpPending);
    EXPECT_FALSE(form().Timers.Timer1.Enabled);

    engine::TSprite* help = Find("scr_fasthelp");
    ASSERT_NE(help, nullptr);
    Frames(200);
    EXPECT_EQ(help->Alpha(), 238);
    EXPECT_EQ(form().ScreenState, app::ssQuickHelp);  // waits for a key
    Press(vk::Space);
    Frames(119);
    EXPECT_EQ(form().ScreenState, app::ssQuickHelp);
    Frames(2);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    EXPECT_EQ(Find("scr_fasthelp"), nullptr);
    EXPECT_TRUE(form().Timers.Timer1.Enabled);
    EXPECT_EQ(form().Minutes, 5);
    EXPECT_EQ(form().Seconds, 0);
}

// Each house's name board stands in the intro's road; the house about to be entered has its
// board lit, the others dark, and the boards go with the intro.
TEST_F(GameTest, TheIntroLightsTheBoardOfTheHouseToCome) {
    Boot();
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        form().Level = level;
        app::EnterState(form(), app::ssLevelIntro);
        int boards = 0;
        for (int i = 0; i < form().OmegaSprite1.Count(); ++i) {
            const engine::TSprite* sprite = form().OmegaSprite1.Items(i);
            if (sprite->Name() != "HouseSign") continue;
            ++boards;
            const bool lit =
                sprite->Red() == 255 && sprite->Green() == 255 && sprite->Blue() == 255;
            EXPECT_EQ(lit, sprite->AnimPos() == level - 1) << "board " << sprite->AnimPos();
        }
        EXPECT_EQ(boards, 6);
        app::LeaveState(form(), app::ssLevelIntro);
        EXPECT_FALSE(Find("HouseSign"));
    }
}

TEST_F(GameTest, PauseDimsTheScreenAndStopsTheCountdown) {
    Play();
    for (int key : {vk::P, vk::F1}) {
        Press(key);
        ASSERT_EQ(form().ScreenState, app::ssPaused);
        EXPECT_EQ(game->Platform.TintRed, 160);
        EXPECT_FALSE(form().Timers.Timer1.Enabled);
        const int seconds = form().Minutes * 60 + form().Seconds;
        Frames(400);
        EXPECT_EQ(form().Minutes * 60 + form().Seconds, seconds);
        EXPECT_TRUE(Drew("pause"));
        Press(vk::Escape);
        EXPECT_EQ(form().ScreenState, app::ssPlaying);
        EXPECT_EQ(game->Platform.TintRed, 255);
        EXPECT_TRUE(form().Timers.Timer1.Enabled);
        Frames(1);
        EXPECT_FALSE(Drew("pause"));
    }
}

TEST_F(GameTest, ARefusedHouseFileIsShownAndTheGameGoesBackToTheMainMenu) {
    WriteFiles();
    dir.Write("Data/level1.vmap", std::string(200, '\x7f'));
    game = std::make_unique<app::HeadlessGame>(1);
    ASSERT_TRUE(game->Start());
    Press(vk::Space);
    Press(vk::Return);
    Press(vk::Return);
    Frames(821);
    EXPECT_EQ(form().ScreenState, app::ssMainMenu);
    ASSERT_EQ(game->Platform.Messages.size(), 1u);
    EXPECT_NE(game->Platform.Messages[0].Text.find("level1.vmap"), std::string::npos);
    EXPECT_TRUE(form().Timers.OmegaTimer1.Enabled);
    EXPECT_FALSE(form().Timers.GameTimer.Enabled);
    EXPECT_FALSE(form().Timers.Timer1.Enabled);
    EXPECT_EQ(form().OmegaSprite1.Count(), 1);  // the menu's key cursor alone
    Frames(20);
    Press(vk::Return);  // and a new game can start
    EXPECT_EQ(form().ScreenState, app::ssLevelIntro);
    EXPECT_EQ(form().Lives, 3);
}

// The sixth house's money counts once: with its safe, not again at the final score.
TEST_F(GameTest, TheSixthHouseEndsTheGameWithItsMoneyCountedOnce) {
    Room(6, 4, 5).HasSafe = 1;
    Play(6);
    form().Score = 25000;
    WalkTo(60);
    form().Minutes = 0;
    form().Seconds = 1;
    Press(vk::Space);
    FinishSequence();
    ASSERT_EQ(form().ScreenState, app::ssLevelComplete);
    Frames(301);
    Press(vk::Return);
    EXPECT_EQ(form().ScreenState, app::ssScoreEntry);
    EXPECT_EQ(form().Level, 7);
    EXPECT_EQ(form().Score, 25000 + 6000);
    EXPECT_NE(Find("backcomplete"), nullptr);
    EXPECT_EQ(Played("findseif"), 1);
    EXPECT_EQ(state().Player, nullptr);
    Frames(300);  // "gamecompl" alone, then the card
    game->Type("Вор");
    Frames(1);
    Press(vk::Return);
    Press(vk::Return);  // no
    EXPECT_EQ(form().ScreenState, app::ssHighScores);
    EXPECT_EQ(form().Records.HighScores[0].Score, "31000");
}

}  // namespace
}  // namespace gametest
