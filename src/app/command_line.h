// The program's command line: what the player asked for before the window opens.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// How the window opens, over the full-screen flag of Config.cfg.
enum class WindowChoice : uint8_t { AsSaved, FullScreen, Window };

struct CommandLine {
    enum class Action : uint8_t { Play, Replay, Help, Version, BadUsage };
    Action What = Action::Play;
    WindowChoice Window = WindowChoice::AsSaved;
    std::string DataDir;     // --data: the game folder to read the pictures, sounds and houses from
    std::string ReplayFile;  // --replay: the tape to show, as an absolute path
    std::string Error;       // what was wrong, for BadUsage
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
// The --help text, one option a line.
std::string UsageText();

}  // namespace app
