// The whole game played by quorvel-run's built-in player on the real game data, for several
// seeds: the money lies elsewhere and the furniture changes with each, the routes must not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

#include "../support/game_dir.h"

namespace {

struct RunResult {
    int Status = -1;
    std::string Output;
};

RunResult Autoplay(const std::string& dir, int seed) {
    const std::string command = std::string(QUORVEL_BINARY_DIR) +
                                "/quorvel-run --autoplay --seed " + std::to_string(seed) +
                                " --dir " + dir + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.Output.append(buffer, n);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class WholeGame : public ::testing::TestWithParam<int> {};

TEST_P(WholeGame, EndsOnTheHighScoreTableWithThePredictedScore) {
    testsupport::GameDir dir;  // Config.cfg, if any, is written here
    const RunResult run = Autoplay(dir.Path, GetParam());
    EXPECT_EQ(run.Status, 0) << run.Output;
    std::smatch predicted, end;
    ASSERT_TRUE(
        std::regex_search(run.Output, predicted, std::regex("autoplay: predicted score (\\d+)")))
        << run.Output;
    ASSERT_TRUE(std::regex_search(
        run.Output, end, std::regex("end frame=\\d+ state=(\\w+) level=(\\d+) score=(\\d+)")))
        << run.Output;
    EXPECT_EQ(end[1], "ssHighScores");
    EXPECT_EQ(end[2], "7");
    EXPECT_EQ(end[3], predicted[1]);
    // Every house was played, each intro and level-complete screen passed.
    for (int level = 1; level <= 6; ++level)
        EXPECT_NE(run.Output.find("ssLevelComplete level=" + std::to_string(level)),
                  std::string::npos);
    EXPECT_NE(run.Output.find("ssScoreEntry"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Values(1, 2, 3));

}  // namespace
