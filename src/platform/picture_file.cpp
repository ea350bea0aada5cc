#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/platform.h"

namespace platform {

bool LoadPictureFile(const std::string& path, Picture& out, std::string& error) {
    const std::string file = GamePath(path);
    std::string extension = file.substr(std::min(file.size(), file.find_last_of('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png" && extension != ".bmp") {
        error = file + ": not a .png or .bmp picture";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "cannot read " + file;
        return false;
    }
    std::string why;
    const bool ok = extension == ".png" ? DecodePng(bytes.data(), bytes.size(), out, why)
                                        : DecodeBmp(bytes.data(), bytes.size(), out, why);
    if (!ok) error = file + ": " + why;
    return ok;
}

}  // namespace platform
