#include "records/high_scores.h"

#include <gtest/gtest.h>

namespace records {
namespace {

TEST(HighScores, ScoreValueReadsOnlyDecimalIntegers) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    for (const Case& c : std::initializer_list<Case>{{"100", 100},
                                                     {"0", 0},
                                                     {"-5", -5},
                                                     {"+7", 7},
                                                     {"", std::nullopt},
                                                     {"-", std::nullopt},
                                                     {"12a", std::nullopt},
                                                     {" 1", std::nullopt},
                                                     {"0x10", std::nullopt},
                                                     {"1234567890123456789", std::nullopt}})
        EXPECT_EQ(ScoreValue(c.text), c.value) << c.text;
}

TEST(HighScores, ScoreTakesTheFirstPlaceItReachesWithoutMovingTheRest) {
    HighScoreTable table = DefaultHighScores();
    EXPECT_EQ(EnterHighScore(table, "Ann", 8100), 1);  // equal to entry 2 takes its place
    EXPECT_EQ(table[1].Name, "Ann");
    EXPECT_EQ(table[1].Score, "8100");
    EXPECT_EQ(table[2].Score, "7100");  // nothing moved down
    EXPECT_EQ(EnterHighScore(table, "Bo", 99), -1);
    EXPECT_EQ(EnterHighScore(table, "Cy", 100), 9);
    EXPECT_EQ(EnterHighScore(table, "Di", 1000000), 0);
}

TEST(HighScores, DamagedScoreTextCountsLowerThanAnyRealScore) {
    HighScoreTable table = DefaultHighScores();
    table[3].Score = "garbage";
    EXPECT_EQ(EnterHighScore(table, "Eve", 6500), 3);
    EXPECT_EQ(table[3].Score, "6500");
    table[9].Score = "";
    EXPECT_EQ(EnterHighScore(table, "Fay", 0), 9);  // even a zero heals the entry
}

}  // namespace
}  // namespace records
