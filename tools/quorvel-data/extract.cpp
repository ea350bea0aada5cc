// quorvel-data extract FILE.oil DIR: every picture as a PNG file, named by index and image name.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "commands.h"

namespace quorveldata {
namespace {

// "007_b_stgame.png": the index keeps names apart, and only plain characters of the image's
// name reach the file system, whatever the data file holds.
std::string FileName(int index, const std::string& name) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    std::string file = prefix;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        file += plain ? c : '_';
    }
    return file + ".png";
}

}  // namespace

int ExtractImages(Arguments args) {
    if (args.size() != 2) {
        std::cerr << "usage: quorvel-data extract FILE.oil DIR\n";
        return 2;
    }
    engine::TImageListCollection images;
    if (!LoadImages(args[0], images)) return 1;
    const std::filesystem::path dir = args[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "cannot create " << dir.string() << ": " << error.message() << "\n";
        return 1;
    }
    int status = 0;
    for (int i = 0; i < images.Count(); ++i) {
        const engine::TImageListItem& image = *images.Items(i);
        const platform::Picture& pixels = image.Picture.Pixels;
        if (pixels.Pixels.empty()) {
            std::cout << i << '\t' << DisplayName(image) << "\tno picture to extract\n";
            continue;
        }
        const std::string path = (dir / FileName(i, image.Name)).string();
        std::string why;
        if (!platform::SavePng(pixels, path, why)) {
            std::cerr << path << ": " << why << "\n";
            status = 1;
            continue;
        }
        std::cout << i << '\t' << DisplayName(image) << '\t' << path << '\n';
    }
    return status;
}

}  // namespace quorveldata
