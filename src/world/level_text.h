// Houses as text a person can read and edit (the format is described in levels/README.md), and
// a compiled house printed back in the same form.
#pragma once

#include <string>

#include "world/house.h"

namespace world {

// Parses a house text into `out`, a fresh house: LastRow, LastCol and the file fields of every
// room, and the number after "level", 0 when the text gives none. The house must keep the rules of
// CheckLevelMap. `name` labels the messages, which give the line.
bool ParseLevelText(const std::string& text, const std::string& name, THouse& out, int& level,
                    std::string& error);

// The house's rooms as text that ParseLevelText reads back to the same rooms, up to what the
// game never reads (the wall variant, the key of a door already open) and flags other than 1
// that count as set. `level` 0 leaves out the "level" line.
std::string PrintLevelText(const THouse& house, int level = 0);

}  // namespace world
