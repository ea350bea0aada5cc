// The window's size and place: where it opens the first time, and what window.cfg in the player
// folder remembers of it between runs.
#pragma once

#include <cstdint>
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

// window.cfg: one line "x y width height", the place of the window's frame (its title bar's top
// left corner, as the window manager puts it) and the size of the picture's part. Nothing for a
// file that does not say that, a size below `minWidth` x `minHeight`, or numbers no screen has.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text, int minWidth, int minHeight);
std::string FormatWindowPlace(const WindowPlace& place);

// What the window manager adds around the picture's part: the title bar and the edges.
struct Frame {
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
};

// How much of the window's frame lies on `screen`, in square pixels: the remembered place opens
// on the screen it overlaps most.
int64_t Overlap(const WindowPlace& place, const Frame& frame, const Area& screen);

// The place fitted wholly on `screen`: a window too large for it shrinks, its shape kept, but
// never below `minWidth` x `minHeight`; then it moves as little as it must to be on the screen
// (its top left first, when it cannot be whole).
WindowPlace FitPlace(WindowPlace place, const Frame& frame, const Area& screen, int minWidth,
                     int minHeight);

// The picture scaled into a window of that size with its shape kept, in the middle, with black
// bars at the sides or above and below.
Area Letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

}  // namespace platform
