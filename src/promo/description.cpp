/*
 * Turns the description's text into lines and 32-bit numbers: NextLine cleans each line, and
 * ReadNumbers and ReadString build on it. Every failure clears the caller's flag, after which no
 * line is read and later reads give zeros or empty strings.
 */
#include "promo/description.h"

#include <charconv>

namespace promo {

namespace {

// A description is a page of short lines; a longer line is not one of them.
constexpr size_t MaxLine = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ParseInteger(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus but no plus, so one plus is skipped by hand and "+-5" is refused.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return false;
    }
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

bool DescriptionReader::NextLine(std::string& line) {
    if (!enabled_ || !std::getline(in_, line)) {
        enabled_ = false;
        line.clear();
        return false;
    }
    // A line cut here loses its carriage return with the rest; trailing blanks are kept.
    if (line.size() > MaxLine) line.resize(MaxLine);
    // The file may come with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    line.erase(0, start);
    return true;
}

std::vector<int32_t> DescriptionReader::ReadNumbers(int count) {
    std::vector<int32_t> numbers(size_t(count), 0);
    std::string line;
    if (!NextLine(line)) return numbers;
    if (line.empty()) {
        enabled_ = false;
        return numbers;
    }
    size_t pos = 0;
    for (int32_t& number : numbers) {
        size_t space = line.find(' ', pos);
        if (space == std::string::npos) space = line.size();
        // With fewer fields than count, pos sits at the line's end, so each missing number parses
        // as empty and switches the page off.
        if (!ParseInteger(line.substr(pos, space - pos), number)) {
            number = 0;
            enabled_ = false;
        }
        pos = space < line.size() ? space + 1 : line.size();
    }
    return numbers;
}

std::string DescriptionReader::ReadString() {
    std::string line;
    NextLine(line);
    return line;
}

}  // namespace promo
