/*
 * Turns the player's key file into bindings from SDL keycodes to the game's virtual keys, and maps
 * pressed keys through them. A fixed table names each game key the player may move, its name in
 * the file and its default keyboard keys. DefaultKeyMap binds all defaults; ParseKeyMap starts
 * from them and rebinds each readable line through Bind; MappedKey looks a pressed key up in the
 * bindings before falling back to VirtualKey. Bind keeps every keycode in at most one binding, so
 * of two lines naming the same keyboard key the later one wins.
 */
#include "platform/key_map.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "platform/keys.h"
#include "platform/platform.h"

namespace platform {

namespace {

struct Action {
    const char* Name;  // as keys.cfg names it
    int Key;
    std::vector<int32_t> Defaults;
};

// Built on first use and shared; its order is the order of the lines in the written file.
const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"Left", vk::Left, {SDLK_LEFT}},
        {"Right", vk::Right, {SDLK_RIGHT}},
        {"Up", vk::Up, {SDLK_UP}},
        {"Down", vk::Down, {SDLK_DOWN}},
        {"Enter", vk::Return, {SDLK_RETURN, SDLK_KP_ENTER}},
        {"Escape", vk::Escape, {SDLK_ESCAPE}},
        {"Space", vk::Space, {SDLK_SPACE}},
        {"Ctrl", vk::Control, {SDLK_LCTRL, SDLK_RCTRL}},
        {"P", vk::P, {SDLK_p}},
        {"F1", vk::F1, {SDLK_F1}},
    };
    return actions;
}

// Strips spaces, tabs and carriage returns, so files saved with Windows line ends read the same;
// an all-blank line becomes empty.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The action's old keys are removed first, so a line replaces its keys instead of adding to them.
// Example: "Up = Space" unbinds Up's old key, then takes Space away from the Space action, leaving
// that action no keyboard key.
void Bind(KeyMap& map, const Action& action, const std::vector<int32_t>& keys) {
    std::erase_if(map.Bindings, [&](const KeyMap::Binding& b) { return b.Key == action.Key; });
    for (int32_t keycode : keys) {
        // A key does one thing: the later line takes it.
        std::erase_if(map.Bindings, [&](const KeyMap::Binding& b) { return b.Keycode == keycode; });
        map.Bindings.push_back({keycode, action.Key});
    }
}

}  // namespace

KeyMap DefaultKeyMap() {
    KeyMap map;
    for (const Action& action : Actions()) Bind(map, action, action.Defaults);
    return map;
}

// Key names come from SDL_GetKeyName, the same naming ParseKeyMap reads back with
// SDL_GetKeyFromName, so the written defaults parse to the default map, e.g. "Ctrl = Left Ctrl,
// Right Ctrl".
std::string DefaultKeyMapText() {
    std::string text =
        "# Quorvel's keys. Each line: the game's key, \"=\", then the keyboard keys that do it,\n"
        "# separated by commas, named as SDL names them (\"Left Ctrl\", \"Keypad Enter\", \"A\").\n"
        "# A line the game cannot read keeps that key's default; delete this file to get them all\n"
        "# back. Typing a name always uses the keyboard as it is. Alt+Enter switches full\n"
        "# screen.\n";
    for (const Action& action : Actions()) {
        text += action.Name;
        text += " =";
        for (size_t i = 0; i < action.Defaults.size(); ++i)
            text += std::string(i ? ", " : " ") + SDL_GetKeyName(action.Defaults[i]);
        text += "\n";
    }
    return text;
}

KeyMap ParseKeyMap(std::string_view text, std::vector<std::string>& problems) {
    KeyMap map = DefaultKeyMap();
    // Counts every line, blank and comment lines included, so problem messages point at the line
    // as the player sees it in an editor.
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The last line needs no newline: with none left the rest of the text is that line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "keys.cfg line " + std::to_string(number) + ": ";
        // The first "=" splits the action's name from its key names.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back(where + "no \"=\"; the line is skipped");
            continue;
        }
        const std::string_view name = Trim(line.substr(0, equals));
        // Action names match exactly, case included.
        const auto action = std::find_if(Actions().begin(), Actions().end(),
                                         [&](const Action& a) { return name == a.Name; });
        if (action == Actions().end()) {
            problems.push_back(where + "no game key is called \"" + std::string(name) + "\"");
            continue;
        }
        std::vector<int32_t> keys;
        std::string_view rest = line.substr(equals + 1);
        std::string bad;
        // One unknown name spoils the whole line: the loop stops there and the action keeps
        // whatever keys it had before this line.
        while (bad.empty()) {
            const size_t comma = rest.find(',');
            const std::string keyName(Trim(rest.substr(0, comma)));
            const SDL_Keycode keycode = SDL_GetKeyFromName(keyName.c_str());
            if (keycode == SDLK_UNKNOWN)
                bad = keyName;
            else
                keys.push_back(keycode);
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
        if (!bad.empty()) {
            problems.push_back(where + "no key is called \"" + bad + "\"; " + action->Name +
                               " keeps its default");
            continue;
        }
        Bind(map, *action, keys);
    }
    return map;
}

// An explicit binding wins. Otherwise the key's own code is used, unless that code is the Key of
// some binding, meaning the player moved that action to other keys; then 0, so the old key no
// longer does it.
int MappedKey(const KeyMap& map, int32_t keycode, int scancode) {
    for (const KeyMap::Binding& binding : map.Bindings)
        if (binding.Keycode == keycode) return binding.Key;
    const int key = VirtualKey(keycode, scancode);
    for (const KeyMap::Binding& binding : map.Bindings)
        if (binding.Key == key) return 0;  // its action lives on another key now
    return key;
}

}  // namespace platform
