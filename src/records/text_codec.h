// The text codec: any 8-bit text <-> binary digits <-> characters of the game's own base-32
// table. Config.cfg and the online score message are written with it, and the score service
// decodes with the very same table, so the two must never be changed apart.
#pragma once

#include <string>
#include <string_view>

namespace records {

// 32 distinct digits and capital letters; the character at position v stands for the value v.
inline constexpr std::string_view Base32Alphabet = "Q7XK2M9RBW4TZ5HC8NJ3YEF6PLDGA0VS";

// None of these fails: digits other than "0" and "1", and characters outside the table, are
// read as the rules below say, never rejected.
std::string BytesToBits(std::string_view text);   // 8 digits per byte, most significant first
std::string BitsToBytes(std::string_view bits);   // "0"s prepended to a multiple of 8
std::string BitsToBase32(std::string_view bits);  // "0"s prepended to a multiple of 5
std::string Base32ToBits(std::string_view text);  // characters outside the table are skipped
unsigned char BitsToByte(std::string_view bits);  // up to 8 digits; only "1" sets a bit
int BitsToDigit(std::string_view bits);           // up to 5 digits; anything but "0" sets a bit

// Encoding as the settings file and the score message do it, and back. The round trip is exact
// only for texts whose length is a multiple of 5; shorter remainders come back behind zero bytes.
std::string EncodeText(std::string_view text);
std::string DecodeText(std::string_view encoded);

// True when every character of `text` is in Base32Alphabet (an empty text is).
bool IsBase32Text(std::string_view text);

}  // namespace records
