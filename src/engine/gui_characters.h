// The characters the GUI's edit fields accept and the bitmap font is built from: 161 bytes of the
// Windows-1251 code page. A name or motto is digits, signs, Cyrillic and Latin letters.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// In this order: space to "@", the Cyrillic capitals in keyboard-row order, "[" to "`", the
// Cyrillic small letters in keyboard-row order, "{" to "~", then the Latin "A" to "Z" and "a" to
// "z". The bitmap font's slot of a character is its position here, so the order matters: the
// Latin letters came last so that the older slots kept their places.
inline constexpr std::string_view GuiCharacters =
    " !\x22#$%&'()*+,-./0123456789:;<=>?@"
    "\xDF\xD4\xC9\xD6\xDB\xD7\xD1\xC2\xD3\xCA\xC0\xCC\xC8\xCF\xC5\xCD\xD0"
    "\xD2\xDC\xCE\xC3\xD8\xCB\xC1\xDE\xC4\xD9\xC7\xC6\xA8\xDA\xD5\xDD"
    "[\\]^_`"
    "\xE9\xF4\xFF\xF7\xFB\xF6\xF3\xE2\xF1\xEC\xE0\xEA\xE5\xEF\xE8\xF2\xF0"
    "\xED\xE3\xEE\xFC\xE1\xEB\xF8\xF9\xE4\xFE\xE6\xE7\xB8\xFA\xF5\xFD"
    "{|}~"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz";

static_assert(GuiCharacters.size() == 161);

constexpr bool IsGuiCharacter(uint8_t c) {
    return GuiCharacters.find(static_cast<char>(c)) != std::string_view::npos;
}

// What a player can type into a name or motto. "|" has a glyph, so names stored before still
// show, but the online score message separates its fields with it: a name holding one would be
// refused by the score service.
constexpr bool IsTypedCharacter(uint8_t c) { return c != '|' && IsGuiCharacter(c); }

}  // namespace engine
