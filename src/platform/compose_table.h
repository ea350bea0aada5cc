// The game's compose table for Xlib. As SDL's video starts, Xlib reads the locale's whole compose
// table, some 5,700 sequences for a UTF-8 locale: a third of SDL's start on our machines. A
// player's name holds only Windows-1251 characters, so the data builder keeps the sequences
// whose result a name can hold (dead keys, the Compose key's quotes and dashes), about 170, and
// the real game gives Xlib that table while its window opens (SdlPlatform::OpenDisplay).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// In the game directory.
inline constexpr std::string_view ComposeTableFile = "XCompose";
// Where Debian keeps the table the data builder starts from.
inline constexpr std::string_view SystemComposeTable = "/usr/share/X11/locale/en_US.UTF-8/Compose";

// The sequence lines of an X compose table (Compose(5)) whose result is text that Windows-1251
// holds whole; comments, includes and every other line are left out.
std::string NameComposeTable(std::string_view table);

// Gives Xlib the game's compose table (XCOMPOSEFILE) while SDL's video starts; true when it did,
// and the caller takes it back once the video has started, so the browser the game opens gets the
// player's own. Not when the player chose a table of their own, nor in a locale that is not UTF-8,
// whose table speaks another encoding.
bool LendComposeTable();

}  // namespace platform
