/*
 * Supplies the default high-score table and enters a final score into it; stored scores stay text,
 * and ScoreValue reads one as a number only when EnterHighScore compares it with the new score.
 */
#include "records/high_scores.h"

#include <algorithm>

namespace records {

HighScoreTable DefaultHighScores() {
    HighScoreTable table;
    // Entry i gets (9 - i) * 1000 + 100, so index 0 holds 9100 and index 9 holds 100, best first.
    for (int i = 0; i < HighScoreCount; ++i)
        table[i] = {"Anonymous", std::to_string((HighScoreCount - 1 - i) * 1000 + 100)};
    return table;
}

std::optional<int64_t> ScoreValue(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // 18 digits always fit, so the sum below cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

int EnterHighScore(HighScoreTable& table, const std::string& name, int score) {
    for (int i = 0; i < HighScoreCount; ++i) {
        const std::optional<int64_t> old = ScoreValue(table[i].Score);
        if (old && *old >= score) continue;
        // Shifts entries i to 8 down one place, dropping the last; at i == 9 the range is empty
        // and only the last entry is overwritten.
        std::move_backward(table.begin() + i, table.end() - 1, table.end());
        table[i] = {name, std::to_string(score)};
        return i;
    }
    return -1;
}

}  // namespace records
