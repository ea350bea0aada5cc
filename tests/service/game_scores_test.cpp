// A score's whole way: a name typed in Latin letters on the score card at the end of a real game
// is kept in the high-score table and in Config.cfg, and the live score service takes the score
// and shows the name on its page.
#include <gtest/gtest.h>

#include <functional>

#include "../support/game_dir.h"
#include "app/headless_game.h"
#include "app/startup.h"
#include "app/states.h"
#include "game/game_state.h"
#include "live_service.h"
#include "records/settings.h"

namespace {

namespace vk = platform::vk;

TEST(GameAndService, ALatinNameFromTheScoreCardReachesTheTableTheFileAndThePage) {
    LiveService service;
    testsupport::GameDir dir;  // the built game's data
    dir.Write("server.cfg",
              "host=127.0.0.1\nport=" + std::to_string(service.Address().Port) + "\nkey=Q\n");
    app::HeadlessGame game(7);
    UseRealHttp(game.Platform);
    ASSERT_TRUE(game.Start());
    app::TForm1& form = game.Form;
    auto until = [&](const std::function<bool()>& done, int limit) {
        for (int frame = 0; frame < limit && !done(); ++frame) game.Frame();
        return done();
    };
    auto press = [&](int key) {
        game.Press(key);
        game.Frame();
    };

    game.Frame();
    press(vk::Space);  // the title
    ASSERT_EQ(form.ScreenState, app::ssMainMenu);
    press(vk::Return);  // start the job
    ASSERT_EQ(form.ScreenState, app::ssLevelIntro);
    press(vk::Return);
    ASSERT_TRUE(until([&] { return form.Game && form.Game->HelpWaiting; }, 2000));
    press(vk::Space);  // the quick help goes
    ASSERT_TRUE(until([&] { return form.ScreenState == app::ssPlaying; }, 400));
    // The last life and the last second: the police come.
    form.Lives = 1;
    form.Score = 4321;
    form.Minutes = 0;
    form.Seconds = 1;
    ASSERT_TRUE(until([&] { return form.ScreenState == app::ssTimeUp; }, 400));
    game.Frame();
    press(vk::Space);  // the time-up picture is dismissed
    ASSERT_TRUE(until([&] { return form.Game->NameEdit != nullptr; }, 1000));

    game.Type("Robin");
    game.Frame();
    press(vk::Return);
    press(vk::Up);  // yes, send it
    press(vk::Return);
    ASSERT_EQ(form.ScreenState, app::ssHighScores);
    EXPECT_EQ(form.Records.HighScores[5].Name, "Robin");  // 4321 takes the place of 4100
    EXPECT_EQ(form.Records.HighScores[5].Score, "4321");
    EXPECT_TRUE(game.Platform.Messages.empty());

    const std::vector<scores::StoredScore> best = service.Store->Best(10, scores::Listing::All);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].Name, "Robin");
    EXPECT_EQ(best[0].Score, 4321);
    const platform::HttpAnswer page =
        platform::HttpGetUrl(service.Url("prg=Quorvel&show&type=0&all"));
    EXPECT_NE(page.Body.find("<td class=\"name\">Robin</td><td class=\"score\">4321</td>"),
              std::string::npos);

    app::FormClose(form);  // closing writes the settings
    records::Records saved;
    const records::FileResult read = records::LoadSettings("Config.cfg", saved);
    EXPECT_TRUE(read.Message.empty()) << read.Message;
    EXPECT_EQ(saved.PlayerName, "Robin");
    EXPECT_EQ(saved.HighScores[5].Name, "Robin");
}

}  // namespace
