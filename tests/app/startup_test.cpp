// The shell on the headless back-end with a small data file of its own: start-up, the title, the
// close rule and what reaches Config.cfg.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/game_dir.h"
#include "../support/temp_dir.h"
#include "app/headless_game.h"
#include "app/loop.h"

namespace app {
namespace {

using testsupport::SolidImage;

std::vector<uint8_t> ShellData() {
    std::vector<engine::OilImage> images = {
        SolidImage("glyphs", 16, 24, 109),
        SolidImage("back_first", 800, 600),
        SolidImage("mainback", 800, 600),
        SolidImage("cursor", 40, 40),
    };
    for (const char* button : {"b_stgame", "b_opt", "b_hiscr", "b_help", "b_visit", "b_exit"})
        images.push_back(SolidImage(button, 200, 50, 2));
    return engine::WriteImageLibrary(images);
}

struct Shell : ::testing::Test {
    testsupport::GameDir dir{false};
    void SetUp() override { dir.Write("Data/data.oil", ShellData()); }
};

bool Drew(const HeadlessGame& game, const std::string& image) {
    for (const platform::DrawnQuad& quad : game.Platform.LastQuads())
        if (quad.Label == image) return true;
    return false;
}

TEST_F(Shell, StartsOnTheTitleWithDefaultsAndMovesOnWhenAnyKeyIsReleased) {
    HeadlessGame game(1);
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.Form.ScreenState, ssTitle);
    EXPECT_EQ(game.Form.Records.MusicOn, 1);
    EXPECT_EQ(game.Form.Records.FullScreen, 0);
    EXPECT_EQ(game.Form.Records.HighScores[0].Score, "9100");
    // The sounds and the exit page are made behind the title, in the rests between its frames.
    EXPECT_TRUE(game.Platform.Effects.empty());
    EXPECT_FALSE(game.Form.Share);

    game.KeyDown(200);  // a key no screen uses, held
    game.RunUntil(30);
    EXPECT_EQ(game.Form.ScreenState, ssTitle);
    EXPECT_EQ(game.Form.StartupLeft, BehindTitle::Done);
    EXPECT_EQ(game.Platform.Effects.size(), 13u);
    EXPECT_EQ(game.Platform.Effects["check"].Volume, 20);
    EXPECT_TRUE(game.Form.Share);
    EXPECT_TRUE(Drew(game, "back_first"));
    game.KeyUp(200);
    game.Frame();  // the release acts on the next frame
    EXPECT_EQ(game.Form.ScreenState, ssMainMenu);
    EXPECT_EQ(game.Form.Lives, 3);
    EXPECT_FALSE(game.Form.Keys.AnySet());  // the main menu clears the keys
    game.Frame();
    EXPECT_TRUE(Drew(game, "mainback"));
    EXPECT_TRUE(Drew(game, "b_exit"));
}

TEST_F(Shell, RunsOneHundredTwentyFramesPerVirtualSecond) {
    HeadlessGame game(1);
    ASSERT_TRUE(game.Start());
    // The first frame runs at once; the 121st is the first at or after one second.
    game.RunUntil(120);
    EXPECT_LT(game.Platform.Now(), 1000000000u);
    game.RunUntil(121);
    EXPECT_GE(game.Platform.Now(), 1000000000u);
    EXPECT_LT(game.Platform.Now(), 1000001000u);
}

TEST_F(Shell, TheWindowCannotBeClosedOutsideTheExitScreenButASignalEndsCleanly) {
    HeadlessGame game(1);
    ASSERT_TRUE(game.Start());
    platform::Event close;
    close.Kind = platform::Event::Type::CloseRequest;
    game.Platform.Inject(close);
    game.RunUntil(5);
    EXPECT_FALSE(game.Form.Closed);
    EXPECT_FALSE(std::filesystem::exists("Config.cfg"));

    platform::Event term;
    term.Kind = platform::Event::Type::Terminate;
    game.Platform.Inject(term);
    EXPECT_FALSE(game.Frame());
    EXPECT_TRUE(game.Form.Closed);
    EXPECT_TRUE(std::filesystem::exists("Config.cfg"));  // written on every close
}

// A player folder outside the game folder, as the installed game has it.
TEST_F(Shell, SettingsGoToThePlayerFolderAndTheGameFoldersAreCopiedOnce) {
    records::Records old;
    old.MusicOn = 0;
    old.HighScores[0].Score = "12345";
    ASSERT_EQ(records::SaveSettings("Config.cfg", old).Status, records::FileStatus::Ok);
    const std::string before = ReadFile("Config.cfg");
    const std::string home = dir.Path + "/home/quorvel";

    HeadlessGame game(1);
    game.Form.Player = platform::PreparePlayerFolder(home, ".");
    ASSERT_TRUE(game.Start());
    EXPECT_TRUE(game.Platform.Messages.empty());
    EXPECT_EQ(game.Form.Records.MusicOn, 0);
    EXPECT_EQ(game.Form.Records.HighScores[0].Score, "12345");
    game.Form.Records.SoundOn = 0;
    platform::Event term;
    term.Kind = platform::Event::Type::Terminate;
    game.Platform.Inject(term);
    EXPECT_FALSE(game.Frame());

    records::Records saved;
    ASSERT_EQ(records::LoadSettings(home + "/Config.cfg", saved).Status, records::FileStatus::Ok);
    EXPECT_EQ(saved.SoundOn, 0);
    EXPECT_EQ(saved.HighScores[0].Score, "12345");
    EXPECT_EQ(ReadFile("Config.cfg"), before);  // the game folder's stays as it was
}

TEST_F(Shell, AnUnwritablePlayerFolderIsToldOnceAndWhatItHoldsIsKept) {
    const std::string home = dir.Path + "/home";
    std::filesystem::create_directory(home);
    records::Records stored;
    stored.HighScores[0].Score = "777";
    ASSERT_EQ(records::SaveSettings(home + "/Config.cfg", stored).Status, records::FileStatus::Ok);
    const std::string before = ReadFile(home + "/Config.cfg");

    HeadlessGame game(1);
    // What PreparePlayerFolder reports for a read-only folder (root writes through the bits).
    game.Form.Player = {home, false, "Cannot write in the folder " + home + "."};
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(game.Platform.Messages.size(), 1u);
    EXPECT_EQ(game.Platform.Messages[0].Text, "Cannot write in the folder " + home + ".");
    EXPECT_EQ(game.Form.Records.HighScores[0].Score, "777");
    game.Press(200);
    game.RunUntil(5);
    EXPECT_EQ(game.Form.ScreenState, ssMainMenu);  // plays on

    game.Form.Records.HighScores[0].Score = "1";
    platform::Event term;
    term.Kind = platform::Event::Type::Terminate;
    game.Platform.Inject(term);
    EXPECT_FALSE(game.Frame());
    EXPECT_EQ(game.Platform.Messages.size(), 1u);  // said once
    EXPECT_EQ(ReadFile(home + "/Config.cfg"), before);
}

TEST(ShellFailures, WithoutItsDataTheGameSaysSoAndDoesNotStart) {
    testsupport::GameDir empty(false);
    HeadlessGame game(1);
    EXPECT_FALSE(game.Start());
    ASSERT_EQ(game.Platform.Messages.size(), 1u);
    EXPECT_EQ(game.Platform.Messages[0].Text, "Cannot be loaded - file error or file crypted!");

    testsupport::GameDir damaged(false);
    damaged.Write("Data/data.oil", std::string("\x01\x02garbage"));
    HeadlessGame second(1);
    EXPECT_FALSE(second.Start());
    ASSERT_EQ(second.Platform.Messages.size(), 1u);
    EXPECT_EQ(second.Platform.Messages[0].Text,
              "The stream could not be loaded, either it is corrupt or encrypted!");
}

}  // namespace
}  // namespace app
