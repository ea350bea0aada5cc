// What the service's programs share on their command lines.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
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

// Walks a command line of "--option value" pairs, handing each to `take`, which says whether it
// understood them. False with a message when it did not or a value is missing; false with no
// message for --help.
inline bool ReadOptions(int argc, char** argv, std::string& error,
                        const std::function<bool(const std::string&, const std::string&)>& take) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            error.clear();
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (!take(option, value)) {
            error = "bad option or value: " + option + " " + value;
            return false;
        }
    }
    return true;
}

}  // namespace scores
