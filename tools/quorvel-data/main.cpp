// quorvel-data: looks inside the game's data files.
//
// Sub-commands come from the table below. To add one, write NAME.cpp in this folder with
// `int Name(Arguments args)` (the arguments after the command's name; return 0 when done, 1 for a
// damaged or unreadable file, 2 for wrong arguments), declare it in commands.h and add a row
// here. The folder's sources are picked up by pattern, so CMake needs no edit.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"

namespace {

struct SubCommand {
    std::string_view Name;
    std::string_view Usage;
    int (*Run)(quorveldata::Arguments);
};

constexpr SubCommand kCommands[] = {
    {"list", "list FILE.oil        one line per image", quorveldata::ListImages},
    {"extract", "extract FILE.oil DIR every picture as a PNG file", quorveldata::ExtractImages},
    {"sheet", "sheet FILE.oil OUT.png all images and frames on one contact sheet",
     quorveldata::DrawSheet},
    {"level", "level FILE.vmap      the house grid as text", quorveldata::PrintLevel},
    {"config", "config FILE         the decoded settings and high scores",
     quorveldata::PrintConfig},
};

int Usage() {
    std::cerr << "usage: quorvel-data COMMAND ARGUMENTS\n";
    for (const SubCommand& command : kCommands) std::cerr << "  " << command.Usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view name = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const SubCommand& command : kCommands)
        if (command.Name == name) return command.Run(args);
    std::cerr << "quorvel-data: unknown command " << name << "\n";
    return Usage();
}
