#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/platform.h"

namespace platform {

bool DecodeBmp(const uint8_t* data, size_t size, Picture& out, std::string& error) {
    if (size < 2 || data[0] != 'B' || data[1] != 'M' || size > INT32_MAX) {
        error = "not a BMP picture";
        return false;
    }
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

}  // namespace platform
