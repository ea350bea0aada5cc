/*
 * Builds what the house-world tests share: picture sheets with sizes but no pixels, houses parsed
 * from the level sources in the source directory, binary level files encoded from those houses,
 * and a scratch directory for each process. HouseFromSource feeds WriteLevelFiles, which writes
 * the six encoded houses. A scene can swap to the game's own pictures when the data file in the
 * game directory exists. Failures inside these helpers are reported with EXPECT, so each helper
 * still returns and the calling test goes on, marked as failed.
 */
#include "world_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rules/houses.h"
#include "world/level_file.h"
#include "world/level_text.h"

namespace worldtest {

// Each sheet is one row of frames, so its picture is the tile width times the frames wide: cat is
// 70 × 21 = 1470 by 105. The five per-level sheets are added for levels 1 to 6.
void AddHousePictures(engine::TImageListCollection& images) {
    struct Sheet {
        std::string Name;
        int Width, Height, Frames;
    };
    std::vector<Sheet> sheets = {
        {"level1stairs", 100, 190, 2}, {"level1lift", 110, 182, 4},
        {"level2lift", 110, 182, 4},   {"keysboard", 76, 66, 1},
        {"keys", 16, 30, 4},           {"money", 60, 70, 4},
        {"seif", 80, 140, 1},          {"priztime", 64, 64, 5},
        {"prizlife", 80, 80, 5},       {"guy", 80, 110, 8},
        {"cat", 70, 105, 21},          {"laser", rules::LaserWidth, 8, 2},
        {"siren", 32, 24, 4},          {"fon", 200, 200, 18},
        {"think", 150, 90, 1},         {"playerkeys", 30, 40, 4},
        {"values", 70, 30, 4},
    };
    for (int level = 1; level <= 6; ++level) {
        const std::string prefix = "level" + std::to_string(level);
        sheets.push_back({prefix + "walls", 200, 200, 8});
        sheets.push_back({prefix + "doors", 46, 126, 2});
        sheets.push_back({prefix + "backdoors", 90, 200, 5});
        sheets.push_back({prefix + "wideinterior", 150, 110, 6});
        sheets.push_back({prefix + "thininterior", 60, 110, 7});
    }
    for (const Sheet& sheet : sheets) {
        engine::TImageListItem& image = images.Add();
        image.Name = sheet.Name;
        engine::TPicture picture;
        picture.Graphic = engine::TGraphicClass::PNGObject;
        picture.Pixels.Width = sheet.Width * sheet.Frames;  // no pixels: nothing is drawn
        picture.Pixels.Height = sheet.Height;
        image.SetPicture(picture);
        image.SetTileWidth(sheet.Width);
        image.SetTileHeight(sheet.Height);
    }
}

// Reads the whole file through rdbuf, and a missing file gives empty text for the parse check to
// report. The house is returned either way, and the level the file declares must equal n.
std::unique_ptr<world::THouse> HouseFromSource(int n) {
    const std::string path =
        std::string(QUORVEL_SOURCE_DIR) + "/levels/house" + std::to_string(n) + ".txt";
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    auto house = std::make_unique<world::THouse>();
    int level = 0;
    std::string error;
    EXPECT_TRUE(world::ParseLevelText(text.str(), path, *house, level, error)) << error;
    EXPECT_EQ(level, n) << path;
    return house;
}

void WriteLevelFiles(const std::string& dir) {
    // The Data folder is made first, because ofstream does not create folders.
    std::filesystem::create_directories(dir + "/Data");
    for (int n = 1; n <= 6; ++n) {
        const std::vector<uint8_t> bytes = world::EncodeLevel(*HouseFromSource(n));
        std::ofstream out(dir + "/Data/level" + std::to_string(n) + ".vmap", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
}

// Removing and remaking the folder gives an empty one on each call, so a second call with the same
// name in the same process wipes what the first left.
std::string TempDir(const std::string& name) {
    // The process's own: ctest runs the tests of one suite side by side, each in a process of its
    // own, and one emptying the folder another is writing made that one's set-up fail.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Returns false without touching the pictures when the data file is absent. A value returned by
// loading or by making textures fails the test, but true is still returned.
bool Scene::UseGamePictures() {
    const std::string path = std::string(QUORVEL_GAME_DIR) + "/Data/data.oil";
    if (!std::filesystem::exists(path)) return false;
    EXPECT_FALSE(Images.LoadFromFile(path).has_value()) << path;
    EXPECT_FALSE(Library.CreateTextures().has_value());
    return true;
}

// A file that cannot be opened yields an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace worldtest
