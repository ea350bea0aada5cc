// The player's keys: keys.cfg in the player folder says which keyboard keys do what the game's
// keys do. A plain text file the player edits; the game writes it with its defaults when it is
// missing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct KeyMap {
    struct Binding {
        int32_t Keycode = 0;  // an SDL_Keycode
        int Key = 0;          // the game's virtual-key code it stands for
    };
    std::vector<Binding> Bindings;  // for every key the player may move
};

// The game's own keys.
KeyMap DefaultKeyMap();
// The file's text with the defaults, explaining itself.
std::string DefaultKeyMapText();

// Reads the file over the defaults. A line that cannot be read (an unknown action or key name,
// no "=") keeps that action's default keys and adds one line to `problems`.
KeyMap ParseKeyMap(std::string_view text, std::vector<std::string>& problems);

// The game's virtual-key code for a key: the map's word for the keys it binds; nothing for a key
// whose action the player moved elsewhere; VirtualKey for every other key.
int MappedKey(const KeyMap& map, int32_t keycode, int scancode);

}  // namespace platform
