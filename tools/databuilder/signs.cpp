// "housesigns": what each house on the intro's street is, one frame per house, in the road
// below it: a name board in the house's own manner, with its emblem. The game lights up the
// board of the house it is about to enter.
#include <cairo.h>

#include <cmath>
#include <functional>

#include "catalogue.h"
#include "paint.h"

namespace databuilder {
namespace {

constexpr double kW = 104, kH = 40;  // 110 pixels lie between two houses' middles at the least

struct Board {
    const char* Word;
    Color Face, Rim, Ink;
    std::function<void(cairo_t*)> Emblem;  // in the square (4, 4) .. (kH - 4, kH - 4)
};

void Awning(cairo_t* cr) {
    // The shop's striped awning over its window.
    for (int i = 0; i < 5; ++i) {
        const double x = 6 + i * 5.6;
        FillRect(cr, x, 8, 5.6, 10, i % 2 == 0 ? Hex(0xD8433A) : Hex(0xF4EEE0));
        FillEllipse(cr, x + 2.8, 18, 2.8, 2.6, i % 2 == 0 ? Hex(0xD8433A) : Hex(0xF4EEE0));
    }
    FillRect(cr, 6, 6, 28, 2.5, Hex(0x5A2A1A));
    FillRect(cr, 9, 22, 22, 10, Hex(0x9FC3D8));  // the window under it
    FillRect(cr, 9, 22, 22, 1.5, Hex(0x2A1A10, 0.5));
}

void ThreeBalls(cairo_t* cr) {
    // The pawnbroker's sign: three gold balls hung from a bar.
    Line(cr, 8, 7, 32, 7, 2, Hex(0xC9A24A));
    const double balls[][2] = {{12, 20}, {28, 20}, {20, 29}};
    for (const auto& b : balls) {
        Line(cr, b[0], 7, b[0], b[1] - 4, 1, Hex(0xC9A24A));
        FillEllipse(cr, b[0], b[1], 5, 5, Hex(0xE8C252));
        FillEllipse(cr, b[0] - 1.5, b[1] - 1.5, 1.6, 1.6, Hex(0xFFF2C0));
    }
}

void Columns(cairo_t* cr, Color c) {
    // A temple front: the bank's and the museum's.
    cairo_move_to(cr, 6, 13);
    cairo_line_to(cr, 20, 5);
    cairo_line_to(cr, 34, 13);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
    FillRect(cr, 7, 14, 26, 2, c);
    for (int i = 0; i < 4; ++i) FillRect(cr, 9 + i * 6.4, 17, 3, 12, c);
    FillRect(cr, 6, 30, 28, 3, c);
}

void Painting(cairo_t* cr) {
    // A landscape in a gilt frame, from the galleries.
    FillRect(cr, 6, 7, 28, 24, Hex(0xC9A24A));
    FillRect(cr, 8, 9, 24, 20, Hex(0x8A6A2A));
    VGradient(cr, 10, 11, 20, 16, Hex(0x7FB0D8), Hex(0xE8D8A8));
    cairo_move_to(cr, 10, 27);
    cairo_line_to(cr, 16, 18);
    cairo_line_to(cr, 21, 23);
    cairo_line_to(cr, 25, 19);
    cairo_line_to(cr, 30, 27);
    cairo_close_path(cr);
    Set(cr, Hex(0x4A7A44));
    cairo_fill(cr);
    FillEllipse(cr, 25, 14, 2.2, 2.2, Hex(0xFFF2C0));
}

void Diamond(cairo_t* cr) {
    // A cut stone: the jeweller's.
    const double top = 11, girdle = 16, tip = 33;
    cairo_move_to(cr, 11, top);
    cairo_line_to(cr, 29, top);
    cairo_line_to(cr, 35, girdle);
    cairo_line_to(cr, 20, tip);
    cairo_line_to(cr, 5, girdle);
    cairo_close_path(cr);
    Set(cr, Hex(0x9FE6F4));
    cairo_fill(cr);
    cairo_move_to(cr, 5, girdle);
    cairo_line_to(cr, 35, girdle);
    cairo_line_to(cr, 20, tip);
    cairo_close_path(cr);
    Set(cr, Hex(0x58B8D8));
    cairo_fill(cr);
    Line(cr, 14, girdle, 20, tip, 0.8, Hex(0xFFFFFF, 0.7));
    Line(cr, 26, girdle, 20, tip, 0.8, Hex(0xFFFFFF, 0.7));
    Line(cr, 15, top, 13, girdle, 0.8, Hex(0xFFFFFF, 0.7));
    Line(cr, 25, top, 27, girdle, 0.8, Hex(0xFFFFFF, 0.7));
    FillEllipse(cr, 31, 8, 1.5, 1.5, Hex(0xFFFFFF));  // its sparkle
    Line(cr, 31, 4, 31, 12, 0.8, Hex(0xFFFFFF));
    Line(cr, 27, 8, 35, 8, 0.8, Hex(0xFFFFFF));
}

void Dice(cairo_t* cr) {
    // Two dice: the casino's.
    const Color face = Hex(0xF6F2E8), pip = Hex(0x1A1410);
    cairo_save(cr);
    cairo_translate(cr, 13, 21);
    cairo_rotate(cr, -0.25);
    FillRound(cr, -8, -8, 16, 16, 3, face);
    for (double p : {-4.0, 0.0, 4.0}) FillEllipse(cr, p, -p, 1.6, 1.6, pip);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 28, 17);
    cairo_rotate(cr, 0.3);
    FillRound(cr, -7, -7, 14, 14, 3, face);
    FillEllipse(cr, -3, -3, 1.4, 1.4, Hex(0xD8433A));
    FillEllipse(cr, 3, 3, 1.4, 1.4, Hex(0xD8433A));
    cairo_restore(cr);
}

const Board& BoardOf(int house) {
    static const Board boards[] = {
        {"SHOP", Hex(0xF1E8D2), Hex(0x8A2A20), Hex(0x8A2A20), Awning},
        {"PAWN", Hex(0x1E4A34), Hex(0xC9A24A), Hex(0xE8C252), ThreeBalls},
        {"BANK", Hex(0x1A2A4E), Hex(0xC9A24A), Hex(0xE8C252),
         [](cairo_t* cr) { Columns(cr, Hex(0xE8C252)); }},
        {"MUSEUM", Hex(0xD8CCB0), Hex(0x6A5A40), Hex(0x3A2E20), Painting},
        {"JEWELS", Hex(0x3A1A4A), Hex(0xC8CDD4), Hex(0xE8ECF4), Diamond},
        {"CASINO", Hex(0x8A1420), Hex(0xFFD84A), Hex(0xFFE9A8), Dice},
    };
    return boards[house];
}

void Sign(cairo_t* cr, int house) {
    const Board& b = BoardOf(house);
    FillRound(cr, 1, 1, kW - 2, kH - 2, 6, Hex(0x000000, 0.55));  // its shadow on the road
    FillRound(cr, 0, 0, kW - 2, kH - 2, 6, b.Rim);
    FillRound(cr, 2.5, 2.5, kW - 7, kH - 7, 4.5, b.Face);
    if (house == 5) {
        // The casino's board is ringed with bulbs.
        for (double x = 7; x < kW - 6; x += 8) {
            FillEllipse(cr, x, 1.5, 1.3, 1.3, Hex(0xFFF2C0));
            FillEllipse(cr, x, kH - 3.5, 1.3, 1.3, Hex(0xFFF2C0));
        }
    }
    b.Emblem(cr);
    TextStyle t;
    t.Size = 19;
    t.Fill = b.Ink;
    t.Alignment = Align::Center;
    const double textX = 40 + (kW - 46) / 2.0;
    Text(cr, b.Word, textX, (kH - 2 - TextHeight(cr, b.Word, t)) / 2, t);
}

}  // namespace

void AddSigns(std::vector<Art>& arts) {
    arts.push_back({"housesigns", static_cast<int>(kW), static_cast<int>(kH), 6, Sign});
}

}  // namespace databuilder
