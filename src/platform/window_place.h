// The window's size and place: where it opens the first time, and what window.cfg in the player
// folder remembers of it between runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct WindowPlace {
    int X = 0, Y = 0;
    int Width = 800, Height = 600;
    bool operator==(const WindowPlace&) const = default;
};

struct Area {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// The largest window with the picture's shape whose height is about 85% of the desktop's (and
// that fits its width), never smaller than the picture itself; centred on the desktop.
WindowPlace OpeningPlace(const Area& desktop, int pictureWidth, int pictureHeight);

// window.cfg: one line "x y width height". Nothing for a file that does not say that, or a size
// below the picture's.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text, int minWidth, int minHeight);
std::string FormatWindowPlace(const WindowPlace& place);

// True when at least a grip of the window's top (its title bar) lies on `desktop`, so a window
// remembered on a screen that is gone now is not restored out of reach.
bool Reachable(const WindowPlace& place, const Area& desktop);

// The picture scaled into a window of that size with its shape kept, in the middle, with black
// bars at the sides or above and below.
Area Letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

}  // namespace platform
