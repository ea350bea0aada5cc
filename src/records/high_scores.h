// The local table of ten high scores, best first. Names and scores are kept as text, as the
// settings file stores them; a score is read as a number only when a new score is compared.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace records {

struct HighScore {
    std::string Name;   // Windows-1251
    std::string Score;  // a decimal integer as text (anything, after a damaged file)
};

inline constexpr int HighScoreCount = 10;
using HighScoreTable = std::array<HighScore, HighScoreCount>;

// "Anonymous" with 9100, 8100, ... 100.
HighScoreTable DefaultHighScores();

// The value of a score text: an optional sign and decimal digits, nothing else. Empty when the
// text is anything but that (only a damaged file holds such a text).
std::optional<int64_t> ScoreValue(std::string_view text);

// The final-score rule: the new score goes in above the first entry whose score is lower, and
// that entry and the ones below move down one place; only the last falls off the table. On a tie
// the older entry stays above, so a score equal to the last entry's does not enter. (Taking the
// first entry whose score is at most the new one and writing over it, as the game once did, lost
// a record at every better score.) A score text that is not a number counts as lower than any
// real score, so a damaged entry moves down and out.
// Returns the index of the new entry (0 the best), or -1 when the score is too low.
int EnterHighScore(HighScoreTable& table, const std::string& name, int score);

}  // namespace records
