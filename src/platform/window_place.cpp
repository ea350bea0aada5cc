#include "platform/window_place.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace platform {

WindowPlace OpeningPlace(const Area& desktop, int pictureWidth, int pictureHeight) {
    // Height first, then the width it needs; a narrow desktop limits by width instead.
    int height = desktop.Height * 85 / 100;
    int width = height * pictureWidth / pictureHeight;
    if (width > desktop.Width * 95 / 100) {
        width = desktop.Width * 95 / 100;
        height = width * pictureHeight / pictureWidth;
    }
    WindowPlace place;
    place.Width = std::max(width, pictureWidth);
    place.Height = std::max(height, pictureHeight);
    place.X = desktop.X + (desktop.Width - place.Width) / 2;
    place.Y = desktop.Y + (desktop.Height - place.Height) / 2;
    return place;
}

std::optional<WindowPlace> ParseWindowPlace(std::string_view text, int minWidth, int minHeight) {
    WindowPlace place;
    char rest = 0;
    const std::string line(text.substr(0, text.find('\n')));
    if (std::sscanf(line.c_str(), "%d %d %d %d %c", &place.X, &place.Y, &place.Width, &place.Height,
                    &rest) != 4)
        return std::nullopt;
    // No screen is a hundred thousand pixels wide: such numbers are damage.
    constexpr int kFar = 100000;
    if (place.Width < minWidth || place.Height < minHeight || place.Width > kFar ||
        place.Height > kFar || place.X < -kFar || place.X > kFar || place.Y < -kFar ||
        place.Y > kFar)
        return std::nullopt;
    return place;
}

std::string FormatWindowPlace(const WindowPlace& place) {
    return std::to_string(place.X) + " " + std::to_string(place.Y) + " " +
           std::to_string(place.Width) + " " + std::to_string(place.Height) + "\n";
}

bool Reachable(const WindowPlace& place, const Area& desktop) {
    constexpr int kGrip = 64;
    const int left = std::max(place.X, desktop.X);
    const int right = std::min(place.X + place.Width, desktop.X + desktop.Width);
    return right - left >= kGrip && place.Y >= desktop.Y &&
           place.Y < desktop.Y + desktop.Height - kGrip;
}

Area Letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    Area area;
    // Compared in whole numbers, so 4:3 windows get no bar at all.
    if (int64_t{windowWidth} * pictureHeight > int64_t{windowHeight} * pictureWidth) {
        area.Height = windowHeight;
        area.Width = windowHeight * pictureWidth / pictureHeight;
    } else {
        area.Width = windowWidth;
        area.Height = windowWidth * pictureHeight / pictureWidth;
    }
    area.X = (windowWidth - area.Width) / 2;
    area.Y = (windowHeight - area.Height) / 2;
    return area;
}

}  // namespace platform
