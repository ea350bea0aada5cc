/*
 * Turns a line-based script into actions keyed by frame number, plus a frame count to run.
 * ParseScript reads each line, skips blank lines and lines whose first word starts with #, and
 * treats "run N" as setting Frames. Every other line must read "at F verb rest": the key verbs
 * turn rest into a code through KeyCode, while text and shot keep rest as written. Parsing stops
 * at the first bad line and names it in error; actions from earlier lines stay in script.
 */
#include "script.h"

#include <cctype>
#include <sstream>

#include "platform/platform.h"

namespace quorvelrun {

int KeyCode(const std::string& name) {
    namespace vk = platform::vk;
    static const std::map<std::string, int> names = {
        {"Left", vk::Left},   {"Right", vk::Right},  {"Up", vk::Up},
        {"Down", vk::Down},   {"Enter", vk::Return}, {"Escape", vk::Escape},
        {"Space", vk::Space}, {"Ctrl", vk::Control}, {"Backspace", vk::Back},
        {"P", vk::P},         {"F1", vk::F1},
    };
    // Names are tried first. Otherwise only one to three decimal digits pass, so stoi cannot
    // throw: "13" gives 13, while "0", "300" and "+5" give 0.
    if (auto it = names.find(name); it != names.end()) return it->second;
    if (name.empty() || name.size() > 3) return 0;
    for (char c : name)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    int code = std::stoi(name);
    return code >= 1 && code <= 255 ? code : 0;
}

bool ParseScript(const std::string& text, Script& script, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Dropping a trailing carriage return lets files with CRLF endings match words and key
        // names exactly.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        // word is non-empty once >> succeeds, so word[0] is in range.
        if (!(words >> word) || word[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        if (word == "run") {
            // A later "run" line overrides an earlier one, and any words after N are ignored.
            if (!(words >> script.Frames) || script.Frames < 0) return fail("expected run N");
            continue;
        }
        int64_t frame = 0;
        std::string verb;
        if (word != "at" || !(words >> frame >> verb) || frame < 0) return fail("expected at F");
        std::string rest;
        // rest holds everything after the verb, with leading spaces (not tabs) removed, so "at 5
        // text hi there" keeps "hi there".
        std::getline(words, rest);
        size_t start = rest.find_first_not_of(' ');
        rest = start == std::string::npos ? "" : rest.substr(start);
        Action action;
        if (verb == "down" || verb == "up" || verb == "press") {
            action.Key = KeyCode(rest);
            if (!action.Key) return fail("unknown key");
            action.What = verb == "up" ? Action::Kind::Up : Action::Kind::Down;
            script.At[frame].push_back(action);
            // A press becomes Down at F and Up at F+1. "at 10 press Enter" puts the Up at frame
            // 11, after any actions that earlier lines placed there.
            if (verb == "press") {
                action.What = Action::Kind::Up;
                script.At[frame + 1].push_back(action);
            }
        } else if (verb == "text" || verb == "shot") {
            if (rest.empty()) return fail("missing " + verb);
            action.What = verb == "text" ? Action::Kind::Text : Action::Kind::Shot;
            action.Text = rest;
            script.At[frame].push_back(action);
        } else {
            return fail("unknown action");
        }
    }
    return true;
}

}  // namespace quorvelrun
