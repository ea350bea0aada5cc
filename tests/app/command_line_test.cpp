// The program's options: what each asks for, and the mistakes that end in the usage text.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// Puts a program name in front as argv[0], so each case lists only its options.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quorvel");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// Covers both forms of "--data", the value as the next argument or after "=", and the window
// choice carried along beside other actions.
TEST(CommandLine, ReadsEachOption) {
    using Action = CommandLine::Action;
    struct Case {
        std::vector<const char*> Args;
        Action What;
        WindowChoice Window;
        std::string DataDir;
    } cases[] = {
        {{}, Action::Play, WindowChoice::AsSaved, ""},
        {{"--fullscreen"}, Action::Play, WindowChoice::FullScreen, ""},
        {{"--fullscreen", "--window"}, Action::Play, WindowChoice::Window, ""},  // the last wins
        {{"--data", "/opt/q"}, Action::Play, WindowChoice::AsSaved, "/opt/q"},
        {{"--data=games/q", "--window"}, Action::Play, WindowChoice::Window, "games/q"},
        {{"--version"}, Action::Version, WindowChoice::AsSaved, ""},
        {{"--replay", "/tmp/game.tape"}, Action::Replay, WindowChoice::AsSaved, ""},
        {{"--window", "--help"}, Action::Help, WindowChoice::Window, ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = Parse(c.Args);
        // Failures are labelled with the first argument, or "(none)" when there are no arguments.
        const std::string shown = c.Args.empty() ? "(none)" : c.Args[0];
        EXPECT_EQ(line.What, c.What) << shown;
        EXPECT_EQ(line.Window, c.Window) << shown;
        EXPECT_EQ(line.DataDir, c.DataDir) << shown;
    }
}

// An empty "--data=" counts as missing, the same as a bare "--data".
TEST(CommandLine, MistakesAreNamed) {
    struct Case {
        std::vector<const char*> Args;
        std::string Error;
    } cases[] = {
        {{"--fulscreen"}, "unknown option --fulscreen"},
        {{"game"}, "unknown option game"},
        {{"--data"}, "--data needs a folder"},
        {{"--data="}, "--data needs a folder"},
        {{"--replay"}, "--replay needs a tape"},
        {{"--help", "-x"}, "unknown option -x"},  // a mistake anywhere is never ignored
    };
    for (const Case& c : cases) {
        const CommandLine line = Parse(c.Args);
        EXPECT_EQ(line.What, CommandLine::Action::BadUsage) << c.Args[0];
        EXPECT_EQ(line.Error, c.Error);
    }
    // The usage text must name the data option with its argument.
    EXPECT_NE(UsageText().find("--data DIR"), std::string::npos);
}

}  // namespace
}  // namespace app
