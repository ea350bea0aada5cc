// The whole game played by quorvel-run's built-in player on the real game data, for several
// seeds: the money lies elsewhere and the furniture changes with each, the routes must not.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "../support/command.h"
#include "../support/game_dir.h"

namespace {

testsupport::Outcome Autoplay(const std::string& dir, int seed) {
    return testsupport::Execute(testsupport::Built("quorvel-run") + " --autoplay --seed " +
                                std::to_string(seed) + " --dir " + dir);
}

class WholeGame : public ::testing::TestWithParam<int> {};

TEST_P(WholeGame, EndsOnTheHighScoreTableWithThePredictedScore) {
    testsupport::GameDir dir;  // Config.cfg, if any, is written here
    const testsupport::Outcome run = Autoplay(dir.Path, GetParam());
    EXPECT_EQ(run.Status, 0) << run.Out;
    std::smatch predicted, end;
    ASSERT_TRUE(
        std::regex_search(run.Out, predicted, std::regex("autoplay: predicted score (\\d+)")))
        << run.Out;
    ASSERT_TRUE(std::regex_search(
        run.Out, end, std::regex("end frame=\\d+ state=(\\w+) level=(\\d+) score=(\\d+)")))
        << run.Out;
    EXPECT_EQ(end[1], "ssHighScores");
    EXPECT_EQ(end[2], "7");
    EXPECT_EQ(end[3], predicted[1]);
    // Every house was played, each intro and level-complete screen passed.
    for (int level = 1; level <= 6; ++level)
        EXPECT_NE(run.Out.find("ssLevelComplete level=" + std::to_string(level)),
                  std::string::npos);
    EXPECT_NE(run.Out.find("ssScoreEntry"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Values(1, 2, 3));

}  // namespace
