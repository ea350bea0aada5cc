// quorvel-levelc: compiles a house written as text (levels/*.txt) into the level file the game
// reads, or checks that the house can be won and prints the fastest route.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "world/level_check.h"
#include "world/level_file.h"
#include "world/level_table.h"
#include "world/level_text.h"

namespace {

int Usage() {
    std::cerr
        << "usage: quorvel-levelc HOUSE.txt OUT.vmap   compile a house into a level file\n"
           "       quorvel-levelc --check HOUSE.txt     prove it can be won, print the route\n";
    return 2;
}

bool ReadHouse(const std::string& path, world::THouse& house, int& level) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "quorvel-levelc: cannot open " << path << "\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!world::ParseLevelText(text.str(), path, house, level, error)) {
        std::cerr << "quorvel-levelc: " << error << "\n";
        return false;
    }
    if (level != 0) {
        const world::LevelInfo& info = world::LevelTable(level);
        if (house.LastRow != info.LastRow || house.LastCol != info.LastCol) {
            std::cerr << "quorvel-levelc: " << path << ": house " << level << " has "
                      << info.LastRow + 1 << " floors of " << info.LastCol << " rooms, the map "
                      << house.LastRow + 1 << " of " << house.LastCol << "\n";
            return false;
        }
    }
    return true;
}

// Written beside the target and renamed over it, so a failed build never leaves half a file.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << "quorvel-levelc: cannot write " << temporary.string() << "\n";
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        std::cerr << "quorvel-levelc: cannot write " << path << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string first = argv[1];
    auto house = std::make_unique<world::THouse>();
    int level = 0;
    if (first == "--check") {
        if (!ReadHouse(argv[2], *house, level)) return 1;
        if (level == 0) {
            std::cerr << "quorvel-levelc: " << argv[2] << " names no level; the check needs one\n";
            return 1;
        }
        const world::RouteReport report = world::CheckLevel(*house, world::LevelTable(level));
        std::cout << world::DescribeRoute(report);
        return report.Passes() ? 0 : 1;
    }
    if (first.starts_with("-")) return Usage();
    if (!ReadHouse(first, *house, level)) return 1;
    return WriteFile(argv[2], world::EncodeLevel(*house)) ? 0 : 1;
}
