/*
 * Draws scenery shared by several screens, in the caller's current user space. Callers translate
 * first to place cards, panels and window rectangles. Rooftops, and the street through it, take a
 * seed, so the same arguments always give the same picture. Street holds one fixed table of six
 * houses that both DrawStreet and StreetWindows read. DrawStreet draws each house's windows unlit
 * inside its window rectangle, and StreetWindows with `lit` draws the same layout lit for the
 * game's window frames, so the two line up.
 */
#include "scenery.h"

#include <cmath>

#include "catalogue.h"
#include "geometry.h"

namespace databuilder {

void Moon(cairo_t* cr, double x, double y, double r) {
    // The glow and the three craters are all multiples of `r`, so the moon scales as a whole.
    Glow(cr, x, y, r * 3.2, Hex(0xFFF4D0, 0.28));
    FillEllipse(cr, x, y, r, r, Hex(0xF6F0D8));
    FillEllipse(cr, x - r * 0.3, y - r * 0.25, r * 0.18, r * 0.15, Hex(0xE0D8BC));
    FillEllipse(cr, x + r * 0.35, y + r * 0.3, r * 0.13, r * 0.11, Hex(0xE0D8BC));
    FillEllipse(cr, x + r * 0.1, y - r * 0.5, r * 0.1, r * 0.09, Hex(0xE0D8BC));
}

// Each building is 60..120 wide with a 0..10 gap, so the last one can run up to 120 pixels past
// x1.
void Rooftops(cairo_t* cr, double x0, double x1, double base, double minH, double maxH, Color fill,
              double lit, uint32_t seed) {
    Rng rng(seed);
    double x = x0;
    while (x < x1) {
        const double w = rng.Uniform(60, 120), h = rng.Uniform(minH, maxH);
        const double top = base - h;
        // The extra pixel of height carries the wall one pixel below `base`.
        FillRect(cr, x, top, w, h + 1, fill);
        // 0 draws a pitched roof, 1 a chimney, 2 a flat top. The peak's height is drawn only for
        // pitched roofs, so the roof choice shifts the later numbers.
        const int roof = rng.Int(3);
        if (roof == 0) {
            cairo_move_to(cr, x - 5, top);
            cairo_line_to(cr, x + w / 2, top - rng.Uniform(18, 40));
            cairo_line_to(cr, x + w + 5, top);
            cairo_close_path(cr);
            Set(cr, fill);
            cairo_fill(cr);
        } else if (roof == 1) {
            FillRect(cr, x + w * 0.65, top - 22, 12, 22, fill);  // a chimney
        }
        // With `lit` 0 no window lights, because Uniform(0, 1) is never below 0, but each window
        // still takes its number, keeping the sequence fixed.
        for (double wy = top + 16; wy < base - 20; wy += 30)
            for (double wx = x + 10; wx < x + w - 18; wx += 24)
                if (rng.Uniform(0, 1) < lit) FillRect(cr, wx, wy, 10, 14, WithAlpha(kWindow, 0.85));
        x += w + rng.Uniform(0, 10);
    }
}

void PaperCard(cairo_t* cr, double x, double y, double w, double h, std::string_view title) {
    // A shadow, the sheet with its faint rules, a pin at the top.
    FillRound(cr, x + 6, y + 8, w - 4, h - 4, 10, Hex(0x000000, 0.45));
    FillRound(cr, x, y, w - 4, h - 4, 10, kPaper);
    // The clip keeps the gradient and the rules inside the rounded corners; the restore drops it
    // before the rim is stroked.
    cairo_save(cr);
    RoundRect(cr, x, y, w - 4, h - 4, 10);
    cairo_clip(cr);
    VGradient(cr, x, y, w, h, Hex(0xFFFFFF, 0.25), Hex(0xB89A6A, 0.25));
    for (double ry = y + 70; ry < y + h - 8; ry += 26)
        Line(cr, x, ry, x + w, ry, 0.7, Hex(0x7A9ACC, 0.28));
    Line(cr, x + 26, y, x + 26, y + h, 1, Hex(0xD05050, 0.35));
    cairo_restore(cr);
    StrokeRound(cr, x, y, w - 4, h - 4, 10, 2, Hex(0x8C7450));
    // x + w/2 - 2 is the middle of the w-4 sheet, which the pin and the title share.
    FillEllipse(cr, x + w / 2 - 2, y + 12, 6, 6, Hex(0xC0392B));
    FillEllipse(cr, x + w / 2 - 4, y + 10, 2, 2, Hex(0xFFFFFF, 0.6));
    if (!title.empty()) {
        TextStyle t;
        t.Size = 40;
        t.Fill = kInk;
        t.Alignment = Align::Center;
        Text(cr, title, x + w / 2 - 2, y + 26, t);
    }
}

void DarkPanel(cairo_t* cr, double x, double y, double w, double h) {
    FillRound(cr, x + 5, y + 7, w - 4, h - 4, 14, Hex(0x000000, 0.45));
    RoundRect(cr, x, y, w - 4, h - 4, 14);
    FillPathGradient(cr, y, y + h, Hex(0x18203E), Hex(0x0C1128));
    // FillPathGradient keeps the path, so it is cleared here; otherwise the panel outline would
    // stay in the path for the next stroke.
    cairo_new_path(cr);
    StrokeRound(cr, x, y, w - 4, h - 4, 14, 3, Hex(0xC9A24A));
    StrokeRound(cr, x + 6, y + 6, w - 16, h - 16, 10, 1, Hex(0xC9A24A, 0.4));
}

void KeyCap(cairo_t* cr, double x, double y, double w, std::string_view label) {
    const double h = 34;
    FillRound(cr, x, y + 3, w, h, 6, Hex(0x8C8676));
    FillRound(cr, x, y, w, h - 2, 6, Hex(0xECE6D6));
    StrokeRound(cr, x, y, w, h - 2, 6, 1.2, Hex(0x6A6456));
    const double cx = x + w / 2, cy = y + h / 2 - 1;
    // The tip lies 8 pixels along (dx, dy) and the base 5 back, 7 to either side. For (1, 0) that
    // gives (cx+8, cy), (cx-5, cy+7) and (cx-5, cy-7).
    auto arrow = [&](double dx, double dy) {
        cairo_move_to(cr, cx + dx * 8, cy + dy * 8);
        cairo_line_to(cr, cx - dx * 5 - dy * 7, cy - dy * 5 + dx * 7);
        cairo_line_to(cr, cx - dx * 5 + dy * 7, cy - dy * 5 - dx * 7);
        cairo_close_path(cr);
        Set(cr, kInk);
        cairo_fill(cr);
    };
    // Only these exact one-character labels become arrows; anything else is written as text.
    if (label == "<") return arrow(-1, 0);
    if (label == ">") return arrow(1, 0);
    if (label == "^") return arrow(0, -1);
    if (label == "v") return arrow(0, 1);
    TextStyle t;
    t.Size = 21;
    t.Fill = kInk;
    t.Alignment = Align::Center;
    Text(cr, label, cx, y + 4, t);
}

void Title(cairo_t* cr, std::string_view text, double cx, double y, double size) {
    TextStyle t;
    t.Size = size;
    t.Fill = kGold;
    t.Alignment = Align::Center;
    // The outline grows with the size: 44 gives 2 pixels.
    t.Outline = size / 22;
    t.OutlineColor = Hex(0x3A2506);
    t.Shadow = true;
    Text(cr, text, cx, y, t);
}

// Built once on first call and shared by reference. Each row is WindowX, WindowY, ThiefX, Left,
// Right, Top, Floors, Columns, Wall, Roof.
const std::array<StreetHouse, 6>& Street() {
    // Window rectangles and thief places are the game's; the houses are built around them.
    static const std::array<StreetHouse, 6> street = {{
        {33, 207, 80, 18, 152, 190, 3, 3, Hex(0x5A2E24), Hex(0x2A1612)},
        {198, 132, 243, 172, 318, 110, 4, 3, Hex(0x3E4452), Hex(0x1C2028)},
        {308, 259, 339, 305, 415, 240, 5, 3, Hex(0x7A6A4E), Hex(0x2E281C)},
        {419, 121, 427, 410, 530, 100, 5, 3, Hex(0x4A2430), Hex(0x221016)},
        {535, 241, 571, 528, 650, 226, 6, 3, Hex(0x8E9098), Hex(0x2E3036)},
        {659, 135, 680, 650, 790, 118, 7, 3, Hex(0x6E5A3A), Hex(0x2A2216)},
    }};
    return street;
}

void StreetWindows(cairo_t* cr, int h, bool lit) {
    // `h` must be 0..5.
    const StreetHouse& s = Street()[h];
    // Rows of windows inside the rectangle, stopping above the front door.
    const double top = 8, bottom = std::min<double>(kOknaH - 4, kStreetGround - 70 - s.WindowY);
    const double rowH = (bottom - top) / s.Floors;
    const double winH = std::min(rowH * 0.62, 34.0), winW = 18;
    for (int r = 0; r < s.Floors; ++r) {
        for (int c = 0; c < s.Columns; ++c) {
            // Columns must be above 1. With 3 columns the step is (100-24-18)/2 = 29, giving x 12,
            // 41 and 70, so the last window ends at 88.
            const double x = 12 + c * (kOknaW - 24 - winW) / (s.Columns - 1);
            const double y = top + r * rowH + (rowH - winH) / 2;
            if (lit) {
                Glow(cr, x + winW / 2, y + winH / 2, 22, Hex(0xFFD36B, 0.35));
                FillRect(cr, x, y, winW, winH, kWindow);
                FillRect(cr, x, y, winW, winH * 0.35, Hex(0xFFF0B8));
            } else {
                FillRect(cr, x, y, winW, winH, Hex(0x121A34));
                FillRect(cr, x + 2, y + 2, winW * 0.4, winH * 0.5, Hex(0x4A5E8E, 0.35));
            }
            // A mullion and a sill go on every window, lit or not.
            Line(cr, x + winW / 2, y, x + winW / 2, y + winH, 1.2, Hex(0x0A0A0A, 0.6));
            FillRect(cr, x - 2, y + winH, winW + 4, 2.5, Hex(0x000000, 0.35));
        }
    }
}

void DrawStreet(cairo_t* cr) {
    // The order is sky, moon, a back row of roofs with some lit windows, a darker front row with
    // none, then the houses, road and lamp over them.
    NightSky(cr, 800, 600, kNight, kNightLow, 220, 11);
    Moon(cr, 700, 70, 34);
    Rooftops(cr, -10, 810, kStreetGround - 150, 40, 130, Hex(0x141A36), 0.12, 5);
    Rooftops(cr, -10, 810, kStreetGround - 60, 60, 150, Hex(0x0F142C), 0.0, 6);
    for (int h = 0; h < 6; ++h) {
        const StreetHouse& s = Street()[h];
        const double w = s.Right - s.Left;
        // The roof: pitched on the odd ones, flat with a parapet on the others.
        if (h % 2 == 0) {
            cairo_move_to(cr, s.Left - 6, s.Top);
            cairo_line_to(cr, s.Left + w / 2, s.Top - 38);
            cairo_line_to(cr, s.Right + 6, s.Top);
            cairo_close_path(cr);
            Set(cr, s.Roof);
            cairo_fill(cr);
            FillRect(cr, s.Right - 26, s.Top - 34, 10, 22, s.Roof);
        } else {
            FillRect(cr, s.Left - 4, s.Top - 8, w + 8, 8, s.Roof);
        }
        FillRect(cr, s.Left, s.Top, w, kStreetGround - s.Top, s.Wall);
        HGradient(cr, s.Left, s.Top, w, kStreetGround - s.Top, Hex(0x000000, 0.0),
                  Hex(0x000000, 0.35));
        cairo_save(cr);
        // The translation puts the windows where the game later draws the lit frame for this
        // house, so the lit and unlit windows coincide.
        cairo_translate(cr, s.WindowX, s.WindowY);
        StreetWindows(cr, h, false);
        cairo_restore(cr);
        // The front door, where the thief will stand.
        const double doorX = s.ThiefX + 35 - 14;
        FillRect(cr, doorX - 3, kStreetGround - 58, 34, 58, Hex(0x000000, 0.4));
        FillRect(cr, doorX, kStreetGround - 55, 28, 55, Scale(s.Roof, 1.3));
        FillEllipse(cr, doorX + 22, kStreetGround - 28, 1.8, 1.8, Hex(0xE8C252));
        FillRect(cr, doorX - 6, kStreetGround - 2, 40, 4, Hex(0x5A5650));
    }
    // The pavement and the road.
    FillRect(cr, 0, kStreetGround, 800, 16, Hex(0x3A3A44));
    FillRect(cr, 0, kStreetGround, 800, 2, Hex(0x5A5A66));
    VGradient(cr, 0, kStreetGround + 16, 800, 600 - kStreetGround - 16, Hex(0x16161E),
              Hex(0x0A0A10));
    // Road dashes every 90 pixels from x 20.
    for (double x = 20; x < 800; x += 90) FillRect(cr, x, 560, 44, 4, Hex(0x8A8A70, 0.35));
    // A street lamp between houses 1 and 2.
    FillRect(cr, 168, 330, 4, 160, Hex(0x22242A));
    Glow(cr, 170, 330, 60, Hex(0xFFD36B, 0.35));
    FillRound(cr, 162, 320, 16, 14, 3, Hex(0xFFE7A8));
}

}  // namespace databuilder
