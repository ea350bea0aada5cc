/*
 * Turns any 8-bit text into characters of Base32Alphabet by way of a string of '0' and '1' digits,
 * and back. Each byte becomes 8 digits, most significant first, and each group of 5 digits becomes
 * one table character. Both directions pad with leading zeros, so lengths that do not line up gain
 * zero bits in front. DigitValues inverts the table at compile time, and a static_assert rejects
 * any table that is not 32 distinct digits and capital letters.
 */
#include "records/text_codec.h"

#include <array>

namespace records {
namespace {

// Position of each character code in Base32Alphabet, or -1.
constexpr std::array<int, 256> DigitValues = [] {
    // Every code starts at -1; each table character then gets its position.
    std::array<int, 256> values{};
    values.fill(-1);
    for (size_t i = 0; i < Base32Alphabet.size(); ++i)
        values[static_cast<unsigned char>(Base32Alphabet[i])] = static_cast<int>(i);
    return values;
}();

constexpr bool AlphabetIsSound() {
    if (Base32Alphabet.size() != 32) return false;
    int seen = 0;
    // Only 32 filled slots show that no two characters share a slot.
    for (int v : DigitValues) seen += v >= 0;
    for (char c : Base32Alphabet)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return seen == 32;
}
static_assert(AlphabetIsSound(), "Base32Alphabet needs 32 distinct digits and capital letters");

std::string PadLeft(std::string_view bits, size_t group) {
    // The outer modulo makes an exact multiple need no padding: 13 bits in groups of 5 get 2
    // zeros, 15 bits get none.
    std::string padded((group - bits.size() % group) % group, '0');
    padded += bits;
    return padded;
}

}  // namespace

std::string BytesToBits(std::string_view text) {
    std::string bits;
    bits.reserve(text.size() * 8);
    for (unsigned char byte : text)
        for (int bit = 7; bit >= 0; --bit) bits += (byte >> bit) & 1 ? '1' : '0';
    return bits;
}

unsigned char BitsToByte(std::string_view bits) {
    unsigned value = 0;
    // A short string fills only the high bits: "1" gives 0x80.
    for (size_t i = 0; i < 8 && i < bits.size(); ++i)
        if (bits[i] == '1') value |= 1u << (7 - i);
    return static_cast<unsigned char>(value);
}

int BitsToDigit(std::string_view bits) {
    int value = 0;
    for (size_t i = 0; i < 5 && i < bits.size(); ++i)
        if (bits[i] != '0') value |= 1 << (4 - i);
    return value;
}

std::string BitsToBytes(std::string_view bits) {
    const std::string padded = PadLeft(bits, 8);
    std::string text;
    text.reserve(padded.size() / 8);
    for (size_t i = 0; i < padded.size(); i += 8)
        text += static_cast<char>(BitsToByte(std::string_view(padded).substr(i, 8)));
    return text;
}

std::string BitsToBase32(std::string_view bits) {
    const std::string padded = PadLeft(bits, 5);
    std::string text;
    text.reserve(padded.size() / 5);
    for (size_t i = 0; i < padded.size(); i += 5)
        text += Base32Alphabet[BitsToDigit(std::string_view(padded).substr(i, 5))];
    return text;
}

std::string Base32ToBits(std::string_view text) {
    std::string bits;
    bits.reserve(text.size() * 5);
    for (unsigned char c : text) {
        const int value = DigitValues[c];
        // Skipped characters add no digits at all, so later digits shift up.
        if (value < 0) continue;
        for (int bit = 4; bit >= 0; --bit) bits += (value >> bit) & 1 ? '1' : '0';
    }
    return bits;
}

std::string EncodeText(std::string_view text) { return BitsToBase32(BytesToBits(text)); }

// "A" encodes to 10 bits in 2 characters; decoding pads those to 16 bits and gives back a zero
// byte, then "A".
std::string DecodeText(std::string_view encoded) { return BitsToBytes(Base32ToBits(encoded)); }

bool IsBase32Text(std::string_view text) {
    for (unsigned char c : text)
        if (DigitValues[c] < 0) return false;
    return true;
}

}  // namespace records
