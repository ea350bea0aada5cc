// quorvel-levelc: compiles a house written as text (levels/*.txt) into the level file the game
// reads, or checks that houses can be won and are worth playing: it prints the best-score route
// of a single house, and for every house the figures of the design rules.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image_list.h"
#include "engine/sprite.h"
#include "platform/headless.h"
#include "world/level_check.h"
#include "world/level_check_design.h"
#include "world/level_figures.h"
#include "world/level_file.h"
#include "world/level_table.h"
#include "world/level_text.h"

namespace {

// Every misuse leads here, and main returns the result directly, so a wrong command line exits
// with status 2. Unreadable input and failed checks use 1.
int Usage() {
    std::cerr
        << "usage: quorvel-levelc HOUSE.txt OUT.vmap      compile a house into a level file\n"
           "       quorvel-levelc --check [--data DATA.oil] HOUSE.txt...\n"
           "                             prove each can be won and keeps the design rules; print\n"
           "                             their figures (what shows of each object is measured on\n"
           "                             the pictures of DATA.oil)\n"
           "       quorvel-levelc --figures [--data DATA.oil] HOUSE.txt...\n"
           "                             print the figures, fail only on bad input\n";
    return 2;
}

// The whole file is read as raw bytes and parsed into house and level. A nonzero level is a house
// the text names, and its map must then have the same floors and rooms as the level table's entry.
// Each failure is reported on stderr as false.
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
            // Rows count from zero, so a LastRow of 3 is printed as 4 floors.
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
    // Errors land in ec and are not checked here. A directory that could not be made shows up
    // below, as the temporary file failing to write.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // For example, out/h.vmap is first written as out/h.vmap.tmp.
    const fs::path temporary = target.string() + ".tmp";
    {
        // The trunc flag overwrites any temporary file left by an earlier failed run.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // This scope closes the stream before the rename, so only a fully flushed file is moved
        // onto the target.
        if (!out.flush()) {
            std::cerr << "quorvel-levelc: cannot write " << temporary.string() << "\n";
            return false;
        }
    }
    // The rename replaces an existing target. If it fails, the .tmp file stays behind.
    fs::rename(temporary, target, ec);
    if (ec) {
        std::cerr << "quorvel-levelc: cannot write " << path << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

// Checks the houses given: one house's best-score route step by step, then every house's
// figures and whatever rule one breaks. With `strict`, a broken rule fails the check.
int Check(std::vector<std::string> paths, bool strict) {
    // The game's pictures, when given: the contacts the routes depend on and what shows of each
    // object are measured on them, as the game would meet them.
    platform::HeadlessPlatform screen;
    // With the headless platform, the data file can be loaded and textures created without a
    // window. The sprite engine then serves the contact and visibility measurements.
    engine::TOmegaImageList library(&screen);
    engine::TImageListCollection& images = library.ImageList;
    engine::TOmegaSprite engine(screen);
    bool pictures = false;
    // --data is recognised only as the first argument and needs a file after it. For example,
    // "--data g.oil a.txt" loads g.oil and leaves {a.txt} to check.
    if (!paths.empty() && paths[0] == "--data") {
        if (paths.size() < 2) return Usage();
        auto error = images.LoadFromFile(paths[1]);
        // Textures are created only if loading returned no error.
        if (!error) error = library.CreateTextures();
        if (error) {
            std::cerr << "quorvel-levelc: " << paths[1] << ": " << error->Text << "\n";
            return 1;
        }
        pictures = true;
        paths.erase(paths.begin(), paths.begin() + 2);
    }
    if (paths.empty()) return Usage();
    std::vector<world::DesignFigures> houses;
    std::vector<world::DesignProblem> problems;
    for (const std::string& path : paths) {
        auto house = std::make_unique<world::THouse>();
        int level = 0;
        // The first unreadable or mismatched house ends the whole check with 1, before any table
        // is printed.
        if (!ReadHouse(path, *house, level)) return 1;
        if (level == 0) {
            std::cerr << "quorvel-levelc: " << path << " names no level; the check needs one\n";
            return 1;
        }
        // Without pictures, the design is measured against default-constructed Figures.
        const world::Figures contacts =
            pictures ? world::FiguresFromImages(images, level, &engine) : world::Figures{};
        world::DesignFigures figures =
            world::MeasureDesign(*house, world::LevelTable(level), contacts);
        if (pictures) {
            figures.Visible = world::MeasureVisible(*house, level, images, engine);
            // If the pictures were given, every object must be measurable. Otherwise the check
            // stops instead of printing incomplete figures.
            if (!figures.Visible.Measured) {
                std::cerr << "quorvel-levelc: the pictures of the house's objects are not all in "
                          << "the data file, or cannot be read\n";
                return 1;
            }
        }
        // An unwinnable house is reported under the rule "Can be won", prefixed with its path like
        // the per-house problems.
        if (!figures.Fastest.Passes()) {
            problems.push_back({"Can be won", path + ": " + figures.Fastest.Problem});
        }
        for (world::DesignProblem& problem : world::HouseProblems(figures)) {
            problem.Detail = path + ": " + problem.Detail;
            problems.push_back(std::move(problem));
        }
        // The step-by-step route is printed only when exactly one house is given.
        if (paths.size() == 1) std::cout << world::DescribeRoute(figures.Best);
        houses.push_back(std::move(figures));
    }
    // Sorting by level lets the curve rules and the table see houses in level order, whatever the
    // argument order. Houses with equal levels keep their given order.
    std::stable_sort(houses.begin(), houses.end(),
                     [](const auto& a, const auto& b) { return a.Level < b.Level; });
    for (world::DesignProblem& problem : world::CurveProblems(houses)) {
        problems.push_back(std::move(problem));
    }
    std::cout << world::DesignTable(houses);
    // Problems are printed after the table, as "FAILS" under --check and "would fail" under
    // --figures.
    for (const world::DesignProblem& problem : problems) {
        std::cout << (strict ? "FAILS " : "would fail ") << problem.Rule << ": " << problem.Detail
                  << "\n";
    }
    // --figures returns 0 once every input was read. --check returns 1 if any rule is broken.
    return strict && !problems.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string first = argv[1];
    if (first == "--check" || first == "--figures") {
        return Check(std::vector<std::string>(argv + 2, argv + argc), first == "--check");
    }
    // Compiling takes exactly a house and an output, and the house must not look like an option.
    if (argc != 3 || first.starts_with("-")) return Usage();
    auto house = std::make_unique<world::THouse>();
    int level = 0;
    if (!ReadHouse(first, *house, level)) return 1;
    // Only the house is encoded. The level number serves just for the size check in ReadHouse.
    return WriteFile(argv[2], world::EncodeLevel(*house)) ? 0 : 1;
}
