// The single-use tokens of the "version" answers: each one lets one score in, for a while.
// Kept in memory: the game sends its score right after asking, and after a restart the old
// tokens are simply unknown. The book holds at most `capacity` tokens, so asking without end
// costs the service no more than that.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

enum class TokenVerdict : uint8_t { Taken, Unknown, Used, Expired };

class TokenBook {
public:
    TokenBook(int64_t lifetime, size_t capacity);

    // A fresh token: 32 lower-case hexadecimal digits from the system's random source.
    std::string Issue(int64_t now);
    // Takes the token for one score: only a token issued here, not used, not expired.
    TokenVerdict Take(const std::string& token, int64_t now);
    // Gives a taken token back, when the score it brought could not be stored.
    void GiveBack(const std::string& token);

private:
    struct Entry {
        int64_t Issued = 0;
        bool Used = false;
    };
    void DropOld(int64_t now);

    const int64_t lifetime_;
    const size_t capacity_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> tokens_;
    std::deque<std::string> order_;  // oldest first
};

}  // namespace scores
