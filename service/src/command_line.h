// What the service's programs share on their command lines.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace scores {

// A whole decimal number from `low` to `high`, nothing before or after it.
inline bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

}  // namespace scores
