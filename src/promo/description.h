// The line reader of the exit page's description: number lines and path lines. Any line that is
// missing, empty or not what it should be switches the page off, and once it is off nothing more
// is read.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace promo {

class DescriptionReader {
public:
    // `enabled` is the page's flag: the reader clears it on the first bad line.
    DescriptionReader(std::istream& in, bool& enabled) : in_(in), enabled_(enabled) {}

    // The first `count` numbers of the next line, separated by single spaces; text after them
    // is ignored. A missing or empty line, or a number that is not one (a double space makes an
    // empty one), gives 0 in its place and switches the page off.
    std::vector<int32_t> ReadNumbers(int count);
    int32_t ReadNumber() { return ReadNumbers(1)[0]; }
    // The next line without its leading blanks; empty (and the page off) past the end.
    std::string ReadString();

private:
    // The next line without its leading blanks or line end; false at the end of the file.
    bool NextLine(std::string& line);

    std::istream& in_;
    bool& enabled_;
};

// A decimal integer with an optional sign that fits 32 bits, and nothing else.
bool ParseInteger(const std::string& text, int32_t& value);

}  // namespace promo
