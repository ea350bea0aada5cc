/*
 * Decodes an in-memory BMP into an opaque ARGB Picture through SDL. It rejects a picture whose
 * header states a side above kMaxPictureSide before SDL allocates the surface, and it checks the
 * loaded surface again. The surface is converted to ARGB8888 so that each row can be read as
 * 32-bit words.
 */
#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/platform.h"

namespace platform {
namespace {

// Reads the bytes as a little-endian unsigned number, working from the last byte back: bytes 0x34
// 0x12 give 0x1234.
uint32_t LittleEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// The size the header states, checked before SDL allocates the surface it describes.
bool SizeInReach(const uint8_t* data) {
    int64_t width, height;
    // Offset 14 holds the info header's own size. The value 12 marks the core header, whose sides
    // are 16-bit at offsets 18 and 20; any other header has signed 32-bit sides at 18 and 22.
    if (LittleEndian(data + 14, 4) == 12) {  // the old core header: 16-bit sizes
        width = LittleEndian(data + 18, 2);
        height = LittleEndian(data + 20, 2);
    } else {
        width = static_cast<int32_t>(LittleEndian(data + 18, 4));
        height = static_cast<int32_t>(LittleEndian(data + 22, 4));
    }
    if (height < 0) height = -height;  // a top-down picture
    return width > 0 && width <= kMaxPictureSide && height > 0 && height <= kMaxPictureSide;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Picture& out, std::string& error) {
    // 26 bytes cover the furthest field SizeInReach reads (22..25), and a size above INT32_MAX
    // would not fit the int that the memory stream takes.
    if (size < 26 || data[0] != 'B' || data[1] != 'M' || size > INT32_MAX) {
        error = "not a BMP picture";
        return false;
    }
    if (!SizeInReach(data)) {
        error = "BMP picture too large or empty";
        return false;
    }
    // The 1 makes SDL close the memory stream itself, whether or not the load succeeds.
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (!loaded) {
        error = std::string("broken BMP picture: ") + SDL_GetError();
        return false;
    }
    if (loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        SDL_FreeSurface(loaded);
        error = "BMP picture too large";
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        error = std::string("cannot convert BMP picture: ") + SDL_GetError();
        return false;
    }
    Picture picture;
    picture.Width = argb->w;
    picture.Height = argb->h;
    picture.Pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        // Bitmaps are opaque: the fourth byte of a 32-bit BMP is not alpha to the game.
        for (int x = 0; x < argb->w; ++x)
            picture.Pixels[static_cast<size_t>(y) * argb->w + x] = row[x] | 0xFF000000u;
    }
    SDL_FreeSurface(argb);
    out = std::move(picture);
    return true;
}

void EndDecodingThread() { SDL_TLSCleanup(); }

}  // namespace platform
