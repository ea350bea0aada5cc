// A game directory of its own for one test, and the test's working directory while it lives, so
// the Config.cfg a test writes never lands in the build's game directory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/oil_writer.h"
#include "platform/platform.h"

namespace testsupport {

class GameDir {
public:
    // `linkBuilt`: Data, Sounds, fonts.conf and wdata are links to the built game directory.
    explicit GameDir(bool linkBuilt = true) {
        namespace fs = std::filesystem;
        char templ[] = "/tmp/quorvel-test-XXXXXX";
        Path = mkdtemp(templ);
        old_ = fs::current_path();
        if (linkBuilt) {
            for (const char* name : {"Data", "Sounds", "fonts.conf", "wdata"}) {
                fs::path target = fs::path(QUORVEL_GAME_DIR) / name;
                if (fs::exists(target)) fs::create_symlink(target, fs::path(Path) / name);
            }
        }
        fs::current_path(Path);
    }
    ~GameDir() {
        std::error_code ignored;
        std::filesystem::current_path(old_, ignored);
        std::filesystem::remove_all(Path, ignored);
    }
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    // Writes a file of the test's own. Links to the built game are never written through: a
    // linked folder on the way becomes a folder of links, and a linked file is replaced.
    void Write(const std::string& name, std::span<const uint8_t> bytes) const {
        namespace fs = std::filesystem;
        fs::path file = fs::path(Path);
        for (const fs::path& part : fs::path(name).parent_path()) {
            file /= part;
            if (fs::is_symlink(file)) {
                const fs::path target = fs::read_symlink(file);
                fs::remove(file);
                fs::create_directory(file);
                for (const fs::directory_entry& entry : fs::directory_iterator(target))
                    fs::create_symlink(entry.path(), file / entry.path().filename());
            }
        }
        file = fs::path(Path) / name;
        if (fs::is_symlink(file)) fs::remove(file);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Write(const std::string& name, const std::string& text) const {
        Write(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    std::string Path;

private:
    std::filesystem::path old_;
};

// A plain one-colour picture with `frames` frames side by side, as an image of a data file.
inline engine::OilImage SolidImage(const std::string& name, int tileWidth, int tileHeight,
                                   int frames = 1, uint32_t argb = 0xFF808080) {
    platform::Picture picture;
    picture.Width = tileWidth * frames;
    picture.Height = tileHeight;
    picture.Pixels.assign(size_t(picture.Width) * picture.Height, argb);
    engine::OilImage image;
    image.Name = name;
    image.PictureClass = std::string(engine::kPngPicture);
    image.PictureFile = platform::EncodePng(picture);
    image.TileWidth = tileWidth;
    image.TileHeight = tileHeight;
    return image;
}

}  // namespace testsupport
