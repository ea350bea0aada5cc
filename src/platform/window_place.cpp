/*
 * Pure geometry for the game window, kept in no state: the first size and place on a desktop, the
 * one-line text that is read back and written out, how much of a framed window lies on a screen,
 * how a remembered place is shrunk and moved onto one screen, and where the picture sits in a
 * window of any size. Products of two coordinates are taken in 64 bits.
 */
#include "platform/window_place.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace platform {

WindowPlace OpeningPlace(const Area& desktop, int pictureWidth, int pictureHeight) {
    // Height first, then the width it needs; a narrow desktop limits by width instead.
    int height = desktop.Height * 85 / 100;
    // Example: a 1920x1080 desktop at 0,0 and an 800x600 picture give height 918 and width 1224,
    // within the limit of 1824, so the window is 1224x918 at 348,81.
    int width = height * pictureWidth / pictureHeight;
    if (width > desktop.Width * 95 / 100) {
        width = desktop.Width * 95 / 100;
        height = width * pictureHeight / pictureWidth;
    }
    WindowPlace place;
    // A picture larger than that keeps its own size; when it exceeds the desktop, the centring
    // below puts the window left of or above the desktop's corner.
    place.Width = std::max(width, pictureWidth);
    place.Height = std::max(height, pictureHeight);
    place.X = desktop.X + (desktop.Width - place.Width) / 2;
    place.Y = desktop.Y + (desktop.Height - place.Height) / 2;
    return place;
}

std::optional<WindowPlace> ParseWindowPlace(std::string_view text, int minWidth, int minHeight) {
    text = text.substr(0, text.find('\n'));
    int numbers[4] = {};
    for (int& number : numbers) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        // from_chars reads a minus but no leading plus, so "+5" makes the file damaged while
        // negative places down to -32767 pass.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Out of range ("99999999999999999999") is as damaged as no number at all.
        if (error != std::errc() || end == text.data()) return std::nullopt;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
    }
    // Only blanks and a carriage return may follow, so "100 50 1024 768\r" parses and a fifth
    // number does not.
    if (text.find_first_not_of(" \t\r") != std::string_view::npos) return std::nullopt;
    // X's coordinates are 16 bits; no screen is wider than that, nor a texture larger than 16K.
    constexpr int kFar = 32767, kLargest = 16384;
    const WindowPlace place{numbers[0], numbers[1], numbers[2], numbers[3]};
    if (place.Width < minWidth || place.Height < minHeight || place.Width > kLargest ||
        place.Height > kLargest || place.X < -kFar || place.X > kFar || place.Y < -kFar ||
        place.Y > kFar)
        return std::nullopt;
    return place;
}

std::string FormatWindowPlace(const WindowPlace& place) {
    return std::to_string(place.X) + " " + std::to_string(place.Y) + " " +
           std::to_string(place.Width) + " " + std::to_string(place.Height) + "\n";
}

int64_t Overlap(const WindowPlace& place, const Frame& frame, const Area& screen) {
    const int64_t left = std::max<int64_t>(place.X, screen.X);
    const int64_t top = std::max<int64_t>(place.Y, screen.Y);
    // Edges are added only to the right and bottom, since X and Y already name the frame's corner.
    const int64_t right =
        std::min<int64_t>(int64_t{place.X} + frame.Left + place.Width + frame.Right,
                          int64_t{screen.X} + screen.Width);
    const int64_t bottom =
        std::min<int64_t>(int64_t{place.Y} + frame.Top + place.Height + frame.Bottom,
                          int64_t{screen.Y} + screen.Height);
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

WindowPlace FitPlace(WindowPlace place, const Frame& frame, const Area& screen, int minWidth,
                     int minHeight) {
    const int roomWidth = screen.Width - frame.Left - frame.Right;
    const int roomHeight = screen.Height - frame.Top - frame.Bottom;
    // The same factor for both sides, taken from the side that limits: the shape the player gave
    // the window stays.
    if (place.Width > roomWidth || place.Height > roomHeight) {
        // The sides are compared by cross products: a 2000x1000 part with 1600x860 of room gives
        // 1,720,000 against 1,600,000, so the width limits and the window becomes 1600x800.
        if (int64_t{place.Width} * roomHeight > int64_t{place.Height} * roomWidth) {
            place.Height = static_cast<int>(int64_t{place.Height} * roomWidth / place.Width);
            place.Width = roomWidth;
        } else {
            place.Width = static_cast<int>(int64_t{place.Width} * roomHeight / place.Height);
            place.Height = roomHeight;
        }
        // The minimum comes after the shrinking, so the window can still end larger than the room.
        place.Width = std::max(place.Width, minWidth);
        place.Height = std::max(place.Height, minHeight);
    }
    const int outerWidth = frame.Left + place.Width + frame.Right;
    const int outerHeight = frame.Top + place.Height + frame.Bottom;
    // The inner min brings the right edge onto the screen and the outer max, applied last, keeps
    // the left edge on it, which wins when the window is too wide.
    place.X = std::max(screen.X, std::min(place.X, screen.X + screen.Width - outerWidth));
    place.Y = std::max(screen.Y, std::min(place.Y, screen.Y + screen.Height - outerHeight));
    return place;
}

Area Letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    Area area;
    // Compared in whole numbers, so 4:3 windows get no bar at all.
    if (int64_t{windowWidth} * pictureHeight > int64_t{windowHeight} * pictureWidth) {
        // Example: a 1920x1080 window and an 800x600 picture give 1,152,000 > 864,000, so the
        // height fills: 1440x1080 at 240,0.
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
