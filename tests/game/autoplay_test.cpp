// The whole game played by quorvel-run's built-in player on the real game data, for several
// seeds: the money lies elsewhere and the furniture changes with each, the routes must not. The
// build plays these games once, recording their tapes (a run that misses its predicted score
// fails the build); this reads how each went.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "../support/temp_dir.h"

namespace {

class WholeGame : public ::testing::TestWithParam<int> {};

TEST_P(WholeGame, EndsOnTheHighScoreTableWithThePredictedScore) {
    const std::string out = ReadFile(std::string(QUORVEL_TAPE_DIR) + "/autoplay-" +
                                     std::to_string(GetParam()) + ".txt");
    std::smatch predicted, end;
    ASSERT_TRUE(std::regex_search(out, predicted, std::regex("autoplay: predicted score (\\d+)")))
        << out;
    ASSERT_TRUE(std::regex_search(
        out, end, std::regex("end frame=\\d+ state=(\\w+) level=(\\d+) score=(\\d+)")))
        << out;
    EXPECT_EQ(end[1], "ssHighScores");
    EXPECT_EQ(end[2], "7");
    EXPECT_EQ(end[3], predicted[1]);
    // Every house was played, each intro and level-complete screen passed.
    for (int level = 1; level <= 6; ++level)
        EXPECT_NE(out.find("ssLevelComplete level=" + std::to_string(level)), std::string::npos);
    EXPECT_NE(out.find("ssScoreEntry"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Values(1, 2, 3));

}  // namespace
