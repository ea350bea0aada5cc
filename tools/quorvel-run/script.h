// quorvel-run's scripts: what to do at which frame.
//   at F down KEY | at F up KEY | at F press KEY | at F text UTF8 | at F shot FILE.png | run N
// KEY is Left Right Up Down Enter Escape Space Ctrl Backspace P F1, or a virtual-key number.
// Blank lines and lines starting with # are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorvelrun {

struct Action {
    enum class Kind : uint8_t { Down, Up, Text, Shot };
    Kind What = Kind::Down;
    int Key = 0;
    std::string Text;  // typed text (UTF-8) or the screenshot's file
};

struct Script {
    std::map<int64_t, std::vector<Action>> At;  // by frame, in script order
    int64_t Frames = 0;                         // run N
};

// A virtual-key code for a key name or number; 0 when unknown.
int KeyCode(const std::string& name);

// False with `error` naming the line when the script cannot be read.
bool ParseScript(const std::string& text, Script& script, std::string& error);

}  // namespace quorvelrun
