// Pieces of scenery shared by the full-screen pictures: the moon, rooftops, the street of six
// houses, cards to write on, key caps.
#pragma once

#include <cairo.h>

#include <array>
#include <string_view>

#include "paint.h"

namespace databuilder {

// Night colours of the whole game.
inline constexpr Color kInk = Hex(0x2B2620);       // writing on paper
inline constexpr Color kPaper = Hex(0xF1E8D2);     // cards the game writes on in dark grey
inline constexpr Color kGold = Hex(0xFFCC40);      // titles
inline constexpr Color kCream = Hex(0xF2EAD8);     // writing on the dark
inline constexpr Color kNight = Hex(0x0B1026);     // top of the sky
inline constexpr Color kNightLow = Hex(0x22315A);  // the sky near the roofs
inline constexpr Color kWindow = Hex(0xFFD36B);    // a lit window

void Moon(cairo_t* cr, double x, double y, double r);
// A row of roofs and chimneys from x0 to x1 standing on `base`, some windows lit.
void Rooftops(cairo_t* cr, double x0, double x1, double base, double minH, double maxH, Color fill,
              double lit, uint32_t seed);
// A sheet of paper with a title: the dialogs and the level's results.
void PaperCard(cairo_t* cr, double x, double y, double w, double h, std::string_view title);
// A dark glassy panel with a gold rim: the tables and the options.
void DarkPanel(cairo_t* cr, double x, double y, double w, double h);
// A keyboard key with a label ("Ctrl") or an arrow (label "<", ">", "^", "v").
void KeyCap(cairo_t* cr, double x, double y, double w, std::string_view label);
// A heading in the display face, gold on the dark.
void Title(cairo_t* cr, std::string_view text, double cx, double y, double size);

// The six houses of the house intro, side by side on one street. Each has its lit windows
// inside the intro's window rectangle (okna's tile at the game's window position) and its
// front door where the game stands the thief.
struct StreetHouse {
    int WindowX, WindowY;  // where the game draws "okna" frame N-1
    int ThiefX;            // where the game stands the thief (his tile's left edge)
    int Left, Right, Top;  // the house's walls
    int Floors, Columns;
    Color Wall, Roof;
};
inline constexpr int kStreetGround = 490;  // the thief's feet at y 374 + 115 (+1)
inline constexpr int kOknaW = 100, kOknaH = 230;
const std::array<StreetHouse, 6>& Street();
// The windows of house `h` (0-based) relative to its window rectangle; `lit` draws them lit.
void StreetWindows(cairo_t* cr, int h, bool lit);
void DrawStreet(cairo_t* cr);

}  // namespace databuilder
