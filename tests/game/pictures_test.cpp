// Every picture the game looks up is in the built data file: a whole game played by the built-in
// player, then a walk through every menu, the pause and the in-game menu, on the real data. A
// picture the game asks for by a name the data builder never wrote would draw nothing, quietly.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/game_dir.h"
#include "app/headless_game.h"
#include "game/autoplay.h"
#include "platform/platform.h"

namespace {

namespace vk = platform::vk;

TEST(Pictures, EveryNameTheGameLooksUpIsInTheDataFile) {
    testsupport::GameDir dir;
    app::HeadlessGame game(1);
    std::set<std::string> seen;
    game.OnStateChange = [&seen](const app::TForm1& form, int64_t) {
        seen.insert(app::ScreenStateName(form.ScreenState));
    };
    ASSERT_TRUE(game.Start());
    game::Autoplay player(game);
    while (game.FrameNumber < 400000 && !game.Ended && player.BeforeFrame()) game.Frame();
    ASSERT_TRUE(player.Done()) << player.Problem();

    // Each key is released, then the screen has a moment to draw what it leads to.
    auto tap = [&game](int key) {
        game.Press(key);
        game.RunUntil(game.FrameNumber + 40);
    };
    // The main menu's items by number: 0 play, 1 options, 2 high scores, 3 help, 5 exit.
    auto choose = [&](int item) {
        for (int moves = 0; game.Form.MenuIndex != item && moves < 6; ++moves) tap(vk::Down);
        tap(vk::Return);
    };
    tap(vk::Escape);  // from the high-score table
    choose(1);
    tap(vk::Escape);
    choose(3);
    for (int key : {vk::Up, vk::Left, vk::Return, vk::Return, vk::Escape}) tap(key);  // 3 pages
    choose(2);
    tap(vk::Escape);
    choose(5);
    tap(vk::Escape);
    choose(0);
    // The house's intro, then its quick help, until the thief stands in the house.
    for (int waited = 0; game.Form.ScreenState != app::ssPlaying && waited < 100; ++waited)
        tap(game.Form.ScreenState == app::ssQuickHelp ? vk::Space : vk::Return);
    for (int key : {vk::P, vk::P, vk::Escape}) tap(key);  // pause, the in-game menu

    for (const char* state : {"ssOptions", "ssHelp", "ssHighScores", "ssQuitConfirm", "ssPlaying",
                              "ssPaused", "ssGameMenu"})
        EXPECT_TRUE(seen.count(state)) << "the walk never reached " << state;
    const std::set<std::string>& missed = game.Form.OmegaImageList1.ImageList.MissedNames();
    EXPECT_TRUE(missed.empty()) << "not in the data file: " << *missed.begin();
    // Every screen's pictures were made ahead of it: none was let go or still awaited when drawn.
    EXPECT_EQ(game.Form.OmegaImageList1.LateTextures(), 0);
}

}  // namespace
