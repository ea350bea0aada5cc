/*
 * Turns argv into a CommandLine by reading the arguments left to right, and stops at the first bad
 * one with BadUsage and its message. Later words overwrite earlier ones: "--help --version" asks
 * for Version, and the last of --fullscreen and --window wins. UsageText gives the text shown for
 * --help.
 */
#include "app/command_line.h"

#include <filesystem>
#include <string_view>

namespace app {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // Sets BadUsage and the message, then returns a copy of line. Each error therefore leaves at
    // once and keeps whatever was parsed before it.
    auto bad = [&line](std::string error) {
        line.What = CommandLine::Action::BadUsage;
        line.Error = std::move(error);
        return line;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.What = CommandLine::Action::Help;
        } else if (arg == "--version") {
            line.What = CommandLine::Action::Version;
        } else if (arg == "--fullscreen") {
            line.Window = WindowChoice::FullScreen;
        } else if (arg == "--window") {
            line.Window = WindowChoice::Window;
        } else if (arg == "--replay") {
            // Refuses both a missing next argument and an empty one; ++i below then takes the
            // tape's name as used.
            if (i + 1 >= argc || !argv[i + 1][0]) return bad("--replay needs a tape");
            // Named from where the player is; the game reads its data from its own folder.
            std::error_code error;
            // Resolved against the working directory as it is while parsing. If absolute() fails,
            // the name is kept as it was typed.
            const std::filesystem::path tape = std::filesystem::absolute(argv[++i], error);
            line.ReplayFile = error ? std::string(argv[i]) : tape.string();
            line.What = CommandLine::Action::Replay;
        } else if (arg == "--data" || arg.starts_with("--data=")) {
            // A bare "--data" as the last argument has no folder. An empty next argument passes
            // here and is caught by the check below.
            if (arg == "--data" && i + 1 >= argc) return bad("--data needs a folder");
            // substr(7) drops the seven characters of "--data=", so "--data=/games/q" gives
            // "/games/q", while "--data=" alone gives an empty folder.
            line.DataDir = arg == "--data" ? argv[++i] : std::string(arg.substr(7));
            if (line.DataDir.empty()) return bad("--data needs a folder");
        } else {
            return bad("unknown option " + std::string(arg));
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: quorvel [OPTION]...\n"
           "A thief's night in six houses: open the doors, ride the lifts, crack the safe.\n"
           "\n"
           "  --fullscreen  start in full screen (Alt+Enter switches at any time)\n"
           "  --window      start in a window\n"
           "  --data DIR    read the game's pictures, sounds and houses from DIR\n"
           "  --replay TAPE show a tape of a game\n"
           "  --help        show this text and exit\n"
           "  --version     show the version and exit\n"
           "\n"
           "Settings and high scores are kept in $XDG_DATA_HOME/quorvel/\n"
           "(~/.local/share/quorvel/ when XDG_DATA_HOME is not set).\n";
}

}  // namespace app
