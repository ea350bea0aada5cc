/*
 * Checks the score table helpers. ScoreValue turns a table entry's text into a number, or nothing
 * if it cannot. EnterHighScore places a new name and score into the ten-entry table and returns
 * the index it took, or -1. The table tests start from DefaultHighScores, whose scores run 9100,
 * 8100 and so on down to 100, so each expected position can be traced by hand.
 */
#include "records/high_scores.h"

#include <gtest/gtest.h>

namespace records {
namespace {

// Only an optional sign followed by decimal digits is taken; spaces, letters and hex are refused.
// The nineteen-digit case is refused although it fits in int64_t, so a bound below the type's own
// limit applies.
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

TEST(HighScores, ANewScoreMovesTheLowerOnesDownAndOnlyTheLastFallsOff) {
    HighScoreTable table = DefaultHighScores();
    // Ann's 8100 goes below the existing 8100 at index 1, and the 100 at the end falls off, which
    // makes 1100 the new last entry.
    EXPECT_EQ(EnterHighScore(table, "Ann", 8100), 2);  // a tie: the older entry stays above
    // A score must beat the last entry, at this point 1100, to get in; a -1 leaves the table as it
    // was, and Bo is absent from the final table.
    EXPECT_EQ(EnterHighScore(table, "Bo", 99), -1);
    EXPECT_EQ(EnterHighScore(table, "Cy", 1100), -1);  // equal to the last entry, now 1100
    // A score above every entry takes index 0 and pushes all the others one place down.
    EXPECT_EQ(EnterHighScore(table, "Di", 1000000), 0);
    const char* expected[][2] = {
        {"Di", "1000000"},     {"Anonymous", "9100"}, {"Anonymous", "8100"}, {"Ann", "8100"},
        {"Anonymous", "7100"}, {"Anonymous", "6100"}, {"Anonymous", "5100"}, {"Anonymous", "4100"},
        {"Anonymous", "3100"}, {"Anonymous", "2100"}};
    for (int i = 0; i < HighScoreCount; ++i) {
        EXPECT_EQ(table[i].Name, expected[i][0]) << i;
        EXPECT_EQ(table[i].Score, expected[i][1]) << i;
    }
}

TEST(HighScores, DamagedScoreTextCountsLowerThanAnyRealScore) {
    HighScoreTable table = DefaultHighScores();
    table[3].Score = "garbage";
    // The new score goes above the first entry, from the top, that it beats: 6500 is below 7100 at
    // index 2 but beats the unparsable text at index 3.
    EXPECT_EQ(EnterHighScore(table, "Eve", 6500), 3);
    EXPECT_EQ(table[3].Score, "6500");
    EXPECT_EQ(table[4].Score, "garbage");           // moved down with the rest, on its way out
    // Zero lands at index 4, above 5100 and the rest, because the damaged entry now at index 4 is
    // the first entry it beats.
    EXPECT_EQ(EnterHighScore(table, "Fay", 0), 4);  // even a zero beats it
}

}  // namespace
}  // namespace records
