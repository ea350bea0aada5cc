#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "platform/outside_file.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr int kPageWidth = 800, kPageHeight = 600;
// A page-sized picture stored as plainly as a BMP can be: 800 x 600 x 4 bytes and its headers.
constexpr size_t kMostPictureFileBytes = 2 * 1024 * 1024;

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
int32_t LittleEndian32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 |
                                p[0]);
}

// The size a PNG's header chunk gives, read before anything is decoded.
bool PngSize(const uint8_t* bytes, size_t size, int& width, int& height) {
    static const uint8_t kHeader[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (size < 24 || !std::equal(std::begin(kHeader), std::end(kHeader), bytes)) return false;
    const uint32_t w = BigEndian32(bytes + 16), h = BigEndian32(bytes + 20);
    width = static_cast<int>(std::min<uint32_t>(w, INT32_MAX));
    height = static_cast<int>(std::min<uint32_t>(h, INT32_MAX));
    return true;
}

// The size a BMP's header gives: the old 12-byte core header has 16-bit sides, the others 32-bit
// ones, the height negative for a top-down picture.
bool BmpSize(const uint8_t* bytes, size_t size, int& width, int& height) {
    if (size < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    if (LittleEndian32(bytes + 14) == 12) {
        width = bytes[18] | bytes[19] << 8;
        height = bytes[20] | bytes[21] << 8;
        return true;
    }
    const int64_t w = LittleEndian32(bytes + 18), h = LittleEndian32(bytes + 22);
    width = static_cast<int>(std::min<int64_t>(std::abs(w), INT32_MAX));
    height = static_cast<int>(std::min<int64_t>(std::abs(h), INT32_MAX));
    return true;
}

}  // namespace

bool LoadPictureFile(const std::string& path, Picture& out, std::string& error) {
    const std::string file = GamePath(path);
    std::string extension = file.substr(std::min(file.size(), file.find_last_of('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png" && extension != ".bmp") {
        error = file + ": not a .png or .bmp picture";
        return false;
    }
    std::string text, why;
    if (ReadOutsideFile(file, kMostPictureFileBytes, text, why) != FileRead::Ok) {
        error = "cannot read " + file + ": " + why;
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // The page is 800 x 600: a larger picture shows nothing more, yet its pixels would cost
    // memory and start-up time (an 8192 x 8192 one, 260 KB as PNG, a gigabyte).
    int width = 0, height = 0;
    const bool png = extension == ".png";
    if (!(png ? PngSize(bytes, text.size(), width, height)
              : BmpSize(bytes, text.size(), width, height))) {
        error = file + ": not a " + (png ? "PNG" : "BMP") + " picture";
        return false;
    }
    if (width > kPageWidth || height > kPageHeight) {
        error = file + ": " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, larger than the " + std::to_string(kPageWidth) + " x " +
                std::to_string(kPageHeight) + " page";
        return false;
    }
    const bool ok =
        png ? DecodePng(bytes, text.size(), out, why) : DecodeBmp(bytes, text.size(), out, why);
    if (!ok) error = file + ": " + why;
    return ok;
}

}  // namespace platform
