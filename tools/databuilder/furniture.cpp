// The furniture of the six houses: each house a wide picture (150 x 110, six frames) and a thin
// one (60 x 110, seven frames) of its own trade. One layout table places the same frames in every
// house at the same spots and depths, so each frame keeps one footprint across the houses (where
// it stands, how tall it is, roughly how much it covers): the level checker's measure of what
// furniture hides stays the same from house to house.
//
// The footprints, in tile pixels:
//   wide 0  low and wide, x 8..142, y 44..110, on the floor          (shown instead of wide 1)
//   wide 1  tall and solid, x 10..140, y 16..110, on the floor
//   wide 3  a table: its top at y 52..66, open legs to y 100; on it small things at the left and
//           the bigger ones, from y 10, right of x 80 (the left half stands before a safe)
//   wide 4  hangs high on the wall, x 22..128, y 4..70
//   wide 5  a low piece x 22..100, y 34..92, and a narrow one x 108..138 beside it
//   thin 0  hangs on the wall, x 8..52, y 6..64
//   thin 2  tall and narrow on the wall, x 16..44, y 2..94
//   thin 3  stands in front on the floor, its base x 16..44 at y 78..105, spreading up to y 36
//   thin 4  a window, x 0..60, y 4..80
//   thin 6  stands at the back of the floor, narrow, its foot at y 102, its top at y 8
// No layout shows wide frame 2 or thin frames 1 and 5; every house keeps the same pieces there.
#include "rules/furniture.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue.h"
#include "geometry.h"
#include "paint.h"

namespace databuilder {
namespace {

using Piece = void (*)(cairo_t*);

TextStyle Label(double size, Color fill, Align align = Align::Center) {
    TextStyle t;
    t.Size = size;
    t.Fill = fill;
    t.Alignment = align;
    return t;
}

void Legs(cairo_t* cr, double x0, double x1, double top, double bottom, Color c) {
    FillRect(cr, x0, top, 4, bottom - top, c);
    FillRect(cr, x1 - 4, top, 4, bottom - top, c);
}

void Fill(cairo_t* cr, Color c) {
    Set(cr, c);
    cairo_fill(cr);
}

// A pane of glass: it shows what stands behind it.
void Glass(cairo_t* cr, double x, double y, double w, double h) {
    FillRect(cr, x, y, w, h, Hex(0xCFEFFF, 0.16));
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    Set(cr, Hex(0xE8F8FF, 0.55));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Line(cr, x + w * 0.15, y + h - 3, x + w * 0.15 + h * 0.5, y + 3, 1.2, Hex(0xFFFFFF, 0.35));
}

// A white price tag on a string.
void Tag(cairo_t* cr, double x, double y, const char* price) {
    Line(cr, x, y, x + 4, y + 5, 0.7, Hex(0x3A3A3A));
    FillRound(cr, x + 3, y + 4, 14, 8, 1.5, Hex(0xF4EEDA));
    Text(cr, price, x + 10, y + 3.5, Label(6.5, Hex(0x8A1A1A)));
}

void Bottle(cairo_t* cr, double x, double base, double h, Color c) {
    FillRound(cr, x, base - h * 0.7, 8, h * 0.7, 2, c);
    FillRect(cr, x + 2.5, base - h, 3, h * 0.32, c);
    FillRect(cr, x + 1, base - h * 0.5, 6, h * 0.2, Hex(0xF0E8D0, 0.9));
}

// A night behind a window pane, the same night as the sky around the house.
void NightPane(cairo_t* cr, double x, double y, double w, double h) {
    VGradient(cr, x, y, w, h, Hex(0x0A1230), Hex(0x24386A));
    FillEllipse(cr, x + w * 0.7, y + h * 0.22, 6, 6, Hex(0xF4EED2));
    FillEllipse(cr, x + w * 0.66, y + h * 0.19, 6, 6, Hex(0x0E1638));
    FillEllipse(cr, x + w * 0.2, y + h * 0.15, 0.8, 0.8, Hex(0xFFFFFF));
    FillEllipse(cr, x + w * 0.35, y + h * 0.5, 0.8, 0.8, Hex(0xFFFFFF));
}

// The panes, the frame and the cross of a window at x 6..54, y 8..72.
void WindowFrame(cairo_t* cr, Color frame) {
    FillRect(cr, 6, 8, 48, 64, frame);
    NightPane(cr, 10, 12, 40, 56);
    Line(cr, 30, 12, 30, 68, 2, frame);
    Line(cr, 10, 40, 50, 40, 2, frame);
}

// ============================================================ 1: the shop

void ShopCounter(cairo_t* cr) {
    const Color wood = Hex(0x9A6A3A);
    FillRect(cr, 8, 62, 134, 47, wood);
    for (double x = 14; x < 140; x += 32) StrokeRound(cr, x, 68, 26, 34, 2, 1.2, Scale(wood, 0.7));
    FillRect(cr, 4, 56, 142, 7, Scale(wood, 1.25));
    FillRect(cr, 8, 105, 134, 4, Scale(wood, 0.6));
    // A jar of sweets, the scales and the till.
    FillRound(cr, 22, 40, 20, 16, 5, Hex(0xCFEFFF, 0.3));
    Rng rng(11);
    for (int i = 0; i < 10; ++i)
        FillEllipse(cr, rng.Uniform(26, 38), rng.Uniform(46, 53), 2.4, 2.4,
                    Mix(Hex(0xE5484D), Hex(0xF2C94C), rng.Uniform(0, 1)));
    FillRect(cr, 21, 38, 22, 3, Hex(0xC0392B));
    FillRect(cr, 54, 51, 26, 5, Hex(0x8E96A3));
    FillRect(cr, 65, 44, 4, 7, Hex(0x8E96A3));
    FillEllipse(cr, 67, 43, 13, 3, Hex(0xB8C0CC));
    FillRound(cr, 96, 42, 38, 14, 3, Hex(0x3A3F48));
    FillRect(cr, 100, 36, 28, 7, Hex(0x2A2E34));
    FillRect(cr, 103, 37.5, 22, 4, Hex(0x7AD07A));
    for (int c = 0; c < 4; ++c) FillRect(cr, 100 + c * 8, 45, 6, 4, Hex(0xD8D0C0));
    for (int c = 0; c < 4; ++c) FillRect(cr, 100 + c * 8, 50, 6, 4, Hex(0xD8D0C0));
}

void ShopShelves(cairo_t* cr) {
    const Color wood = Hex(0xC9A26A);
    FillRect(cr, 12, 16, 126, 93, Scale(wood, 0.8));
    FillRect(cr, 16, 20, 118, 85, Hex(0xEDE4CC));
    Rng rng(12);
    const Color goods[] = {Hex(0xE5484D), Hex(0x4C8DF2), Hex(0xF2C94C),
                           Hex(0x45C27A), Hex(0xE07A30), Hex(0xF4F0E2)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        const double base = 40 + shelf * 21;
        double x = 18;
        int kind = shelf;
        while (x < 126) {
            const Color c = goods[rng.Int(6)];
            switch (kind % 3) {
                case 0:  // tins
                    FillRect(cr, x, base - 13, 9, 13, c);
                    FillRect(cr, x, base - 9, 9, 4, Hex(0xF4F0E2));
                    FillRect(cr, x, base - 13, 9, 1.5, Hex(0xB8C0CC));
                    x += 10;
                    break;
                case 1:  // packets
                    FillRect(cr, x, base - 17, 12, 17, c);
                    FillRect(cr, x + 2, base - 13, 8, 5, Hex(0xF4F0E2, 0.8));
                    x += 13;
                    break;
                default:  // bottles
                    Bottle(cr, x, base, 18, c);
                    x += 10;
                    break;
            }
            if (rng.Int(3) == 0) ++kind;
        }
        FillRect(cr, 16, base, 118, 3, wood);
        FillRect(cr, 16, base + 3, 118, 3, Hex(0xF4F0E2));  // price strip
    }
    FillRect(cr, 10, 14, 130, 6, Scale(wood, 0.9));
    FillRect(cr, 12, 104, 126, 5, Scale(wood, 0.6));
}

void ShopStand(cairo_t* cr) {
    // A stand of fruit: the crates at its right-hand end, the price on a stick at the left.
    const Color wood = Hex(0x8A5A30);
    FillRect(cr, 20, 52, 110, 8, wood);
    FillRect(cr, 18, 60, 114, 6, Hex(0x3E8A4A));  // the green skirt's edge
    for (double x = 20; x < 130; x += 8) FillRect(cr, x, 60, 4, 6, Hex(0x2E6A3A));
    Legs(cr, 26, 124, 66, 100, Scale(wood, 0.8));
    auto crate = [&](double x, double y, Color fruit) {
        FillRect(cr, x, y, 40, 12, Hex(0xC49A5E));
        Line(cr, x, y + 6, x + 40, y + 6, 1, Hex(0x8A6A3A));
        for (int i = 0; i < 6; ++i) FillEllipse(cr, x + 4 + i * 6.4, y - 2, 4, 4, fruit);
        FillEllipse(cr, x + 5, y - 3, 1, 1, Hex(0xFFFFFF, 0.6));
    };
    crate(86, 40, Hex(0xD9362B));
    crate(90, 24, Hex(0xF29A2E));
    FillEllipse(cr, 60, 48, 6, 4, Hex(0x9ACD32));  // a melon, left out
    Line(cr, 36, 52, 36, 38, 1.2, Hex(0x5A3A1E));
    FillRect(cr, 26, 30, 20, 10, Hex(0xF4F0E2));
    Text(cr, "2.50", 36, 30.5, Label(7, Hex(0xA02020)));
}

void ShopBoard(cairo_t* cr) {
    // The day's offers in chalk.
    FillRect(cr, 22, 4, 106, 66, Hex(0x8A5A30));
    FillRect(cr, 26, 8, 98, 58, Hex(0x20302A));
    const Color chalk = Hex(0xEDEDE4);
    Text(cr, "OFFERS", 75, 9, Label(13, Hex(0xF2C94C)));
    const char* lines[] = {"Milk   0.90", "Bread  1.20", "Eggs   2.10"};
    for (int i = 0; i < 3; ++i) Text(cr, lines[i], 34, 26 + i * 12, Label(10, chalk, Align::Left));
    FillEllipse(cr, 112, 58, 4, 1.6, Hex(0xF4F0E2));  // a stub of chalk on the ledge
}

void ShopCrates(cairo_t* cr) {
    // Boxes of stock waiting to be shelved, and a stack of shopping baskets.
    const Color card = Hex(0xC49A5E);
    auto box = [&](double x, double y, double w, double h) {
        FillRect(cr, x, y, w, h, card);
        FillRect(cr, x, y, w, 3, Scale(card, 1.2));
        FillRect(cr, x + w / 2 - 3, y, 6, h * 0.4, Hex(0xD8C8A0));  // tape
        Line(cr, x, y + h, x + w, y + h, 1, Scale(card, 0.6));
    };
    box(24, 62, 40, 30);
    box(62, 58, 36, 34);
    box(32, 36, 34, 26);
    Text(cr, "FRAGILE", 81, 72, Label(6, Hex(0xA02020)));
    for (int i = 0; i < 4; ++i) {
        const double y = 64 + i * 7;
        FillRect(cr, 108, y, 30, 9, Hex(0xC0392B));
        for (double x = 111; x < 136; x += 5) FillRect(cr, x, y + 2, 2, 5, Hex(0x8A1A1A));
    }
    Line(cr, 112, 64, 114, 52, 2, Hex(0x3A3A3A));
    Line(cr, 134, 64, 132, 52, 2, Hex(0x3A3A3A));
    Line(cr, 114, 52, 132, 52, 2, Hex(0x3A3A3A));
}

void ShopPoster(cairo_t* cr) {
    FillRect(cr, 8, 6, 44, 58, Hex(0xF4E6C0));
    StrokeRound(cr, 9, 7, 42, 56, 1, 1.5, Hex(0xC0392B));
    Text(cr, "FRESH", 30, 10, Label(10, Hex(0xC0392B)));
    FillEllipse(cr, 30, 38, 16, 9, Hex(0xC98A3E));  // a loaf
    for (int i = 0; i < 3; ++i) Line(cr, 21 + i * 8, 33, 25 + i * 8, 43, 1.4, Hex(0xE8C080));
    Text(cr, "BREAD", 30, 49, Label(10, Hex(0xC0392B)));
}

void ShopCrisps(cairo_t* cr) {
    // A strip of crisp packets hanging from a hook.
    Line(cr, 30, 0, 30, 94, 2, Hex(0x8E96A3));
    const Color packets[] = {Hex(0xF2C94C), Hex(0x4C8DF2), Hex(0xE5484D), Hex(0x45C27A)};
    for (int i = 0; i < 6; ++i) {
        const double y = 4 + i * 15;
        FillRound(cr, 16, y, 28, 14, 2, packets[i % 4]);
        FillEllipse(cr, 30, y + 8, 6, 4, Hex(0xF4F0E2, 0.85));
        Line(cr, 16, y + 1, 44, y + 1, 1, Scale(packets[i % 4], 0.7));
    }
}

void ShopBarrel(cairo_t* cr) {
    // A barrel of brooms and mops for sale.
    const Color stick = Hex(0xC8A060);
    for (int i = 0; i < 4; ++i) {
        const double top = 36 + (i % 2) * 8, x = 22 + i * 5;
        Line(cr, x + 2, 84, x - 4 + i * 3, top + 10, 2, stick);
    }
    FillRound(cr, 6, 34, 16, 14, 3, Hex(0xD8B040));  // broom heads
    FillRound(cr, 36, 38, 18, 12, 3, Hex(0xA06A30));
    FillEllipse(cr, 30, 42, 7, 6, Hex(0xE8E2D0));  // a mop
    cairo_move_to(cr, 16, 78);
    cairo_curve_to(cr, 12, 92, 14, 100, 18, 105);
    cairo_line_to(cr, 42, 105);
    cairo_curve_to(cr, 46, 100, 48, 92, 44, 78);
    cairo_close_path(cr);
    Fill(cr, Hex(0x8A5A30));
    for (double y : {84.0, 98.0}) FillRect(cr, 15, y, 30, 3, Hex(0x3A3A3A));
    FillEllipse(cr, 30, 78, 14, 3, Hex(0x5A3A1E));
}

void ShopWindow(cairo_t* cr) {
    WindowFrame(cr, Hex(0xF4F0E2));
    // A striped blind, half down.
    for (int i = 0; i < 8; ++i)
        FillRect(cr, 6 + i * 6, 8, 6, 26, i % 2 ? Hex(0xF4F0E2) : Hex(0x3E8A4A));
    FillRect(cr, 4, 34, 52, 3, Hex(0x2E6A3A));
    FillRect(cr, 2, 72, 56, 6, Hex(0xF4F0E2));  // the sill
}

void ShopRack(cairo_t* cr) {
    // A turning rack of sunglasses with its sign on top.
    FillEllipse(cr, 30, 102, 12, 3, Hex(0x3A3A3A));
    FillRect(cr, 28.5, 26, 3, 76, Hex(0x8E96A3));
    FillRound(cr, 14, 8, 32, 18, 3, Hex(0xE5484D));
    Text(cr, "SUN", 30, 9, Label(11, Hex(0xF4F0E2)));
    for (int row = 0; row < 4; ++row) {
        const double y = 34 + row * 14;
        Line(cr, 16, y, 44, y, 1.2, Hex(0x8E96A3));
        for (double x : {19.0, 33.0}) {
            FillEllipse(cr, x + 2, y + 5, 3, 2.5, Hex(0x1A1A1A));
            FillEllipse(cr, x + 8, y + 5, 3, 2.5, Hex(0x1A1A1A));
        }
    }
}

// ============================================================ 2: the pawnshop

void PawnCounter(cairo_t* cr) {
    // The pawnbroker's counter behind its brass grille.
    const Color wood = Hex(0x5A3A24);
    FillRect(cr, 8, 58, 134, 51, wood);
    for (double x = 12; x < 140; x += 9) Line(cr, x, 60, x, 108, 1, Scale(wood, 0.75));
    FillRect(cr, 4, 52, 142, 7, Hex(0x7A5434));
    const Color brass = Hex(0xB8923E);
    FillRect(cr, 8, 44, 134, 3, brass);
    for (double x = 12; x < 140; x += 8) Line(cr, x, 45, x, 52, 1.2, brass);
    FillRound(cr, 58, 44, 34, 9, 3, Hex(0x1A120C));  // the opening under the grille
    // A ledger, a brass bell and a pile of tickets.
    FillRect(cr, 18, 47, 28, 5, Hex(0x7A2A2A));
    FillRect(cr, 19, 46, 26, 2, Hex(0xE8DCC0));
    FillEllipse(cr, 110, 48, 6, 4, Hex(0xD9B24A));
    FillEllipse(cr, 110, 43, 1.5, 1.5, Hex(0xD9B24A));
    for (int i = 0; i < 4; ++i) FillRect(cr, 122 + i, 48 - i * 1.5, 12, 3, Hex(0xE8DCC0));
    Text(cr, "LOANS", 75, 84, Label(10, Hex(0xD9B24A)));
}

void PawnShelves(cairo_t* cr) {
    // Everything anyone ever brought in: radios, cameras, clocks, a trumpet, each tagged.
    const Color wood = Hex(0x4A3020);
    FillRect(cr, 12, 16, 126, 93, wood);
    FillRect(cr, 16, 20, 118, 85, Hex(0x2A1C12));
    for (int shelf = 0; shelf < 3; ++shelf) FillRect(cr, 16, 47 + shelf * 28, 118, 3, wood);
    // Top shelf.
    FillRound(cr, 20, 28, 30, 19, 3, Hex(0x8A5A30));  // radio
    FillEllipse(cr, 29, 37, 6, 6, Hex(0x3A2A1A));
    FillRect(cr, 38, 31, 9, 13, Hex(0xE8DCC0));
    FillRound(cr, 56, 33, 20, 14, 2, Hex(0x2A2A2A));  // camera
    FillEllipse(cr, 66, 40, 5, 5, Hex(0x8E96A3));
    FillEllipse(cr, 92, 37, 10, 10, Hex(0xC9A24A));  // clock
    FillEllipse(cr, 92, 37, 8, 8, Hex(0xF0E6CC));
    Line(cr, 92, 37, 92, 31, 1, Hex(0x111111));
    FillRect(cr, 108, 26, 10, 21, Hex(0x5A7A9A));  // vase
    FillRect(cr, 120, 34, 12, 13, Hex(0x8A2C2C));
    // Middle shelf.
    Line(cr, 22, 68, 60, 66, 3, Hex(0xD9B24A));  // trumpet
    FillEllipse(cr, 62, 66, 5, 7, Hex(0xD9B24A));
    FillRect(cr, 72, 52, 26, 23, Hex(0x3A3A3A));  // a little television
    FillRound(cr, 75, 55, 18, 15, 3, Hex(0x5A7A6A));
    FillRect(cr, 104, 60, 8, 15, Hex(0xB8C0CC));
    FillRect(cr, 114, 56, 16, 19, Hex(0x6A4A7A));
    // Bottom shelf.
    for (int i = 0; i < 8; ++i)
        FillRect(cr, 20 + i * 5, 84, 4, 19, Scale(Hex(0x3A2A6A), 0.8 + (i % 3) * 0.15));
    FillRound(cr, 66, 88, 34, 15, 3, Hex(0x7A6A5A));  // a typewriter
    for (int i = 0; i < 6; ++i) FillEllipse(cr, 71 + i * 5, 94, 1.6, 1.6, Hex(0xE8DCC0));
    FillRect(cr, 106, 82, 24, 21, Hex(0x9A7A4A));
    Tag(cr, 38, 28, "15");
    Tag(cr, 96, 57, "40");
    Tag(cr, 54, 86, "25");
    FillRect(cr, 10, 16, 130, 4, Scale(wood, 1.2));
}

void PawnTable(cairo_t* cr) {
    // A gramophone on a battered table, pawn tickets and a pocket watch beside it.
    const Color wood = Hex(0x6A4228);
    FillRect(cr, 20, 52, 110, 8, wood);
    FillRect(cr, 20, 60, 110, 3, Scale(wood, 0.7));
    Legs(cr, 26, 124, 63, 100, Scale(wood, 0.8));
    Line(cr, 30, 63, 120, 66, 1.5, Scale(wood, 0.6));  // a cross-brace, mended
    FillRect(cr, 88, 40, 34, 12, Hex(0x5A3418));
    FillEllipse(cr, 105, 40, 15, 2.5, Hex(0x1A1A1A));
    Line(cr, 114, 40, 118, 28, 2, Hex(0xB8923E));
    cairo_move_to(cr, 116, 30);
    cairo_line_to(cr, 128, 10);
    cairo_line_to(cr, 140, 26);
    cairo_close_path(cr);
    Fill(cr, Hex(0xD9B24A));
    FillEllipse(cr, 134, 18, 4, 9, Hex(0x8A6A2A));
    for (int i = 0; i < 3; ++i) FillRect(cr, 34 + i * 2, 49 - i * 1.5, 14, 3, Hex(0xE8DCC0));
    FillEllipse(cr, 62, 48, 4, 4, Hex(0xD9B24A));
    FillEllipse(cr, 62, 48, 2.8, 2.8, Hex(0xF4EEDA));
    Tag(cr, 92, 44, "60");
}

void PawnSign(cairo_t* cr) {
    // Three golden balls under a painted board.
    FillRect(cr, 22, 8, 106, 26, Hex(0x1E3A2A));
    StrokeRound(cr, 24, 10, 102, 22, 1, 1.5, Hex(0xD9B24A));
    Text(cr, "WE BUY GOLD", 75, 13, Label(11, Hex(0xD9B24A)));
    FillRect(cr, 40, 34, 70, 3, Hex(0x3A3A3A));
    const double balls[][2] = {{58, 52}, {92, 52}, {75, 60}};
    for (const auto& b : balls) {
        Line(cr, b[0], 37, b[0], b[1] - 8, 1, Hex(0x3A3A3A));
        FillEllipse(cr, b[0], b[1], 8, 8, Hex(0xC9962A));
        FillEllipse(cr, b[0] - 2.5, b[1] - 2.5, 3, 3, Hex(0xFFE08A));
    }
}

void PawnJunk(cairo_t* cr) {
    // Two old televisions, one on the other, and a box of records.
    FillRound(cr, 26, 60, 72, 32, 4, Hex(0x6A4A2A));
    FillRound(cr, 31, 64, 46, 24, 5, Hex(0x4A5A56));
    for (int i = 0; i < 3; ++i) FillEllipse(cr, 86, 68 + i * 8, 3, 3, Hex(0xC9A24A));
    FillRound(cr, 36, 34, 56, 27, 4, Hex(0x3A3A3A));
    FillRound(cr, 40, 38, 38, 19, 4, Hex(0x5A6A7A));
    Line(cr, 46, 40, 56, 50, 1, Hex(0xFFFFFF, 0.3));
    Line(cr, 60, 34, 52, 22, 1.2, Hex(0x8E96A3));  // rabbit ears
    Line(cr, 64, 34, 74, 24, 1.2, Hex(0x8E96A3));
    Tag(cr, 84, 36, "8");
    FillRect(cr, 108, 62, 30, 30, Hex(0x8A6A3A));
    for (int i = 0; i < 5; ++i)
        FillRect(cr, 110 + i * 5.5, 52 + (i % 2) * 3, 4, 12, Scale(Hex(0x1A1A1A), 1 + i * 0.1));
}

void PawnPicture(cairo_t* cr) {
    // A painting nobody came back for, hanging crooked, with its tag.
    cairo_save(cr);
    cairo_translate(cr, 30, 34);
    cairo_rotate(cr, 0.07);
    FillRect(cr, -21, -27, 42, 54, Hex(0x7A5A2A));
    VGradient(cr, -17, -23, 34, 46, Hex(0x6A8AA0), Hex(0x8AA070));
    FillEllipse(cr, -4, 2, 9, 6, Hex(0x5A7A4A));
    FillRect(cr, 4, -4, 8, 12, Hex(0xC9B58E));
    cairo_restore(cr);
    Line(cr, 30, 4, 22, 10, 0.8, Hex(0x3A3A3A));
    Line(cr, 30, 4, 38, 10, 0.8, Hex(0x3A3A3A));
    Tag(cr, 36, 50, "12");
}

void PawnGuitar(cairo_t* cr) {
    // A guitar hung on the wall by its neck.
    FillRect(cr, 27, 4, 6, 6, Hex(0x3A3A3A));
    FillRect(cr, 27, 2, 6, 10, Hex(0x2A1A0E));  // the head
    FillRect(cr, 28, 10, 4, 44, Hex(0x5A3418));
    const Color body = Hex(0xB8642A);
    FillEllipse(cr, 30, 62, 12, 11, body);
    FillEllipse(cr, 30, 80, 15, 14, body);
    FillEllipse(cr, 30, 64, 4.5, 4.5, Hex(0x1A0E06));
    FillRect(cr, 24, 82, 12, 3, Hex(0x2A1A0E));
    for (int i = 0; i < 3; ++i) Line(cr, 29 + i, 10, 29 + i, 83, 0.4, Hex(0xE8E2D0));
    Tag(cr, 40, 60, "90");
}

void PawnSuitcases(cairo_t* cr) {
    // Suitcases piled up, an umbrella and a cricket bat leaning out of them.
    Line(cr, 20, 84, 8, 38, 2, Hex(0x2A2A2A));
    cairo_move_to(cr, 4, 46);
    cairo_curve_to(cr, 2, 36, 10, 32, 14, 36);
    cairo_close_path(cr);
    Fill(cr, Hex(0x2A2A3A));
    Line(cr, 42, 84, 52, 44, 4, Hex(0xD8C090));
    FillRound(cr, 12, 88, 36, 17, 3, Hex(0x6A3A2A));
    FillRound(cr, 16, 74, 30, 15, 3, Hex(0x3A4A6A));
    FillRound(cr, 18, 62, 24, 13, 3, Hex(0x8A6A3A));
    for (double y : {88.0, 74.0, 62.0}) FillRect(cr, 26, y - 3, 8, 3, Hex(0x2A2A2A));
    FillRect(cr, 12, 95, 36, 2, Hex(0xB8923E));
}

void PawnWindow(cairo_t* cr) {
    WindowFrame(cr, Hex(0x6A6458));
    FillRect(cr, 10, 12, 40, 56, Hex(0x4A4030, 0.25));  // grime
    for (double x = 12; x < 50; x += 7) Line(cr, x, 8, x, 72, 2, Hex(0x2A2A2A));
    Line(cr, 6, 26, 54, 26, 2, Hex(0x2A2A2A));
    Line(cr, 6, 56, 54, 56, 2, Hex(0x2A2A2A));
    Line(cr, 14, 44, 22, 50, 0.7, Hex(0xE8E8E8, 0.6));  // a crack
    Line(cr, 22, 50, 20, 60, 0.7, Hex(0xE8E8E8, 0.6));
}

void PawnCoatStand(cairo_t* cr) {
    // A coat stand with somebody's hat and coat still on it.
    FillEllipse(cr, 30, 102, 12, 3, Hex(0x2A1A0E));
    Line(cr, 30, 102, 18, 96, 2, Hex(0x3A2414));
    Line(cr, 30, 102, 42, 96, 2, Hex(0x3A2414));
    FillRect(cr, 28.5, 16, 3, 86, Hex(0x3A2414));
    Line(cr, 30, 20, 18, 12, 2, Hex(0x3A2414));
    Line(cr, 30, 20, 42, 12, 2, Hex(0x3A2414));
    FillEllipse(cr, 30, 14, 10, 3, Hex(0x2A2A2A));  // the hat
    FillRound(cr, 23, 6, 14, 9, 3, Hex(0x2A2A2A));
    cairo_move_to(cr, 22, 24);
    cairo_line_to(cr, 38, 24);
    cairo_line_to(cr, 42, 66);
    cairo_line_to(cr, 18, 66);
    cairo_close_path(cr);
    Fill(cr, Hex(0x6A5A3A));
    Line(cr, 30, 24, 30, 66, 1, Hex(0x4A3A20));
    Tag(cr, 36, 70, "5");
}

// ============================================================ 3: the bank

void BankDesk(cairo_t* cr) {
    // A teller's desk: mahogany, a green banker's lamp, a ledger and a stamp.
    const Color wood = Hex(0x5A2A1A);
    FillRect(cr, 8, 58, 134, 51, wood);
    StrokeRound(cr, 14, 64, 58, 38, 2, 1.5, Scale(wood, 1.35));
    StrokeRound(cr, 78, 64, 58, 38, 2, 1.5, Scale(wood, 1.35));
    FillRect(cr, 4, 52, 142, 7, Hex(0x2A4A3A));  // green leather top
    FillRect(cr, 4, 52, 142, 1.5, Hex(0xD9B24A));
    FillRect(cr, 24, 48, 8, 4, Hex(0xB8923E));
    Line(cr, 28, 48, 28, 42, 2, Hex(0xB8923E));
    cairo_move_to(cr, 14, 42);
    cairo_line_to(cr, 42, 42);
    cairo_line_to(cr, 38, 35);
    cairo_line_to(cr, 18, 35);
    cairo_close_path(cr);
    Fill(cr, Hex(0x2E7A4A));
    Glow(cr, 28, 46, 14, Hex(0xFFE08A, 0.35));
    FillRect(cr, 60, 46, 36, 6, Hex(0x6A1A1A));
    FillRect(cr, 61, 44, 34, 3, Hex(0xF4EEDA));
    FillRect(cr, 112, 42, 5, 8, Hex(0x2A1A0E));  // the stamp
    FillRect(cr, 109, 49, 11, 3, Hex(0x2A2A2A));
    FillEllipse(cr, 128, 50, 8, 2, Hex(0xD9B24A));  // coins counted out
}

void BankTellers(cairo_t* cr) {
    // The cashiers' counter behind its brass grille. (The vault's round door belongs to the
    // safe alone: a player tries to crack whatever looks like one.)
    FillRect(cr, 10, 60, 130, 49, Hex(0x5A3A22));
    for (double x = 14; x < 136; x += 42) {
        FillRect(cr, x, 66, 36, 36, Hex(0x6E4A2C));
        FillRect(cr, x + 3, 69, 30, 30, Hex(0x5A3A22));
    }
    FillRect(cr, 6, 54, 138, 7, Hex(0xD8D4CC));  // the marble top
    FillRect(cr, 12, 14, 126, 4, Hex(0xB8923E));
    for (double x = 14; x <= 136; x += 8) Line(cr, x, 18, x, 54, 1.2, Hex(0xC9A24A));
    for (double x : {40.0, 100.0}) {  // the windows in the grille
        FillRect(cr, x, 34, 22, 20, Hex(0x3A2A1A, 0.35));
        FillRect(cr, x - 2, 32, 26, 2, Hex(0xB8923E));
    }
    FillRect(cr, 10, 104, 130, 5, Hex(0x2A1A0E));
}

void BankSlipTable(cairo_t* cr) {
    // A marble-topped table for writing out slips, its pen on a chain.
    FillRect(cr, 20, 52, 110, 8, Hex(0xD8D4CC));
    for (double x = 30; x < 130; x += 23) Line(cr, x, 53, x + 12, 59, 0.6, Hex(0x9A968E));
    FillRect(cr, 18, 60, 114, 4, Hex(0xB8923E));
    Legs(cr, 28, 122, 64, 100, Hex(0xB8923E));
    FillRect(cr, 86, 34, 40, 18, Hex(0x4A2A1A));  // the slip holder
    for (int i = 0; i < 3; ++i) FillRect(cr, 89 + i * 12, 30, 10, 10, Hex(0xF4EEDA));
    FillRect(cr, 44, 48, 10, 4, Hex(0xB8923E));
    Line(cr, 49, 48, 56, 38, 1.5, Hex(0x1A1A1A));
    Line(cr, 54, 50, 84, 50, 0.8, Hex(0xB8923E));
}

void BankRates(cairo_t* cr) {
    // The rates board.
    FillRect(cr, 22, 4, 106, 66, Hex(0x3A2418));
    FillRect(cr, 26, 8, 98, 58, Hex(0x0E1210));
    Text(cr, "RATES", 75, 9, Label(12, Hex(0xD9B24A)));
    const char* lines[] = {"USD  1.084", "GBP  0.857", "CHF  0.962"};
    for (int i = 0; i < 3; ++i)
        Text(cr, lines[i], 32, 25 + i * 12, Label(10, Hex(0xFFB347), Align::Left));
}

void BankChair(cairo_t* cr) {
    // A buttoned leather chair for the customers, and a brass queue post.
    const Color leather = Hex(0x6A2E1A);
    Legs(cr, 32, 90, 86, 92, Hex(0x2A1A0E));
    FillRound(cr, 30, 34, 62, 34, 8, Scale(leather, 0.8));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            FillEllipse(cr, 38 + c * 11 + r * 5, 42 + r * 10, 1.3, 1.3, Scale(leather, 0.5));
    FillRound(cr, 26, 64, 70, 22, 5, leather);
    FillRound(cr, 22, 50, 14, 36, 7, Scale(leather, 0.9));
    FillRound(cr, 86, 50, 14, 36, 7, Scale(leather, 0.9));
    const Color brass = Hex(0xC9A24A);
    FillEllipse(cr, 123, 90, 10, 2.5, brass);
    FillRect(cr, 121, 42, 4, 48, brass);
    FillEllipse(cr, 123, 40, 4, 4, brass);
    cairo_move_to(cr, 123, 46);
    cairo_curve_to(cr, 116, 60, 110, 62, 104, 56);
    Set(cr, Hex(0x8E1A2A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void BankFounder(cairo_t* cr) {
    // The founder in his oval frame, top hat and all.
    FillEllipse(cr, 30, 35, 22, 29, Hex(0xC9A24A));
    FillEllipse(cr, 30, 35, 18, 25, Hex(0x2A3028));
    FillEllipse(cr, 30, 34, 7, 8.5, Hex(0xD9B08C));
    FillRect(cr, 23, 16, 14, 11, Hex(0x111111));
    FillRect(cr, 20, 26, 20, 2, Hex(0x111111));
    FillEllipse(cr, 30, 40, 5, 2.5, Hex(0xD8D8D8));  // whiskers
    cairo_move_to(cr, 16, 58);
    cairo_curve_to(cr, 18, 46, 42, 46, 44, 58);
    cairo_close_path(cr);
    Fill(cr, Hex(0x1A1A22));
    FillRect(cr, 28, 47, 4, 8, Hex(0xF4F4F4));
}

void BankBanner(cairo_t* cr) {
    // The bank's banner on its rod.
    Line(cr, 12, 4, 48, 4, 2.5, Hex(0xC9A24A));
    FillEllipse(cr, 12, 4, 2.5, 2.5, Hex(0xC9A24A));
    FillEllipse(cr, 48, 4, 2.5, 2.5, Hex(0xC9A24A));
    cairo_move_to(cr, 16, 5);
    cairo_line_to(cr, 44, 5);
    cairo_line_to(cr, 44, 94);
    cairo_line_to(cr, 30, 84);
    cairo_line_to(cr, 16, 94);
    cairo_close_path(cr);
    Fill(cr, Hex(0x1E3A5A));
    FillRect(cr, 18, 7, 2, 80, Hex(0xC9A24A));
    FillRect(cr, 40, 7, 2, 80, Hex(0xC9A24A));
    FillEllipse(cr, 30, 34, 9, 9, Hex(0xD9B24A));
    FillEllipse(cr, 30, 34, 6.5, 6.5, Hex(0xB8923E));
    Text(cr, "B", 30, 27, Label(11, Hex(0xFFE08A)));
    Text(cr, "1871", 30, 52, Label(8, Hex(0xD9B24A)));
}

void BankPalm(cairo_t* cr) {
    // A potted palm in a brass tub. (Sacks of coin here read as loot the thief cannot take.)
    const Color leaf = Hex(0x3E6A3A), dark = Hex(0x2A4A28);
    for (int i = 0; i < 7; ++i) {
        const double a = M_PI * (0.1 + 0.8 * i / 6.0);
        const double tx = 30 - 28 * std::cos(a), ty = 58 - 34 * std::sin(a);
        Line(cr, 30, 74, tx, ty, 4, i % 2 ? leaf : dark);
        Line(cr, tx, ty, tx + (tx < 30 ? -4 : 4), ty + 6, 3, i % 2 ? leaf : dark);
    }
    FillRect(cr, 28, 70, 4, 12, Hex(0x6A4A2A));
    cairo_move_to(cr, 14, 80);
    cairo_line_to(cr, 46, 80);
    cairo_line_to(cr, 42, 106);
    cairo_line_to(cr, 18, 106);
    cairo_close_path(cr);
    Fill(cr, Hex(0xB8923E));
    FillRect(cr, 13, 80, 34, 4, Hex(0xD9B24A));
}

void BankWindow(cairo_t* cr) {
    // An arched window in stone, behind bars.
    FillRound(cr, 4, 4, 52, 72, 24, Hex(0xB8B2A6));
    cairo_save(cr);
    RoundRect(cr, 10, 10, 40, 60, 20);
    cairo_clip(cr);
    NightPane(cr, 10, 10, 40, 60);
    cairo_restore(cr);
    for (double x = 16; x < 50; x += 7) Line(cr, x, 10, x, 70, 1.8, Hex(0x2A2A2A));
    Line(cr, 10, 44, 50, 44, 1.8, Hex(0x2A2A2A));
    FillRect(cr, 2, 72, 56, 6, Hex(0xC8C2B6));
}

void BankPost(cairo_t* cr) {
    // "Please wait here": a sign on a brass post.
    const Color brass = Hex(0xC9A24A);
    FillEllipse(cr, 30, 102, 11, 3, brass);
    FillRect(cr, 28.5, 28, 3, 74, brass);
    FillRound(cr, 12, 8, 36, 22, 2, brass);
    FillRound(cr, 14, 10, 32, 18, 1, Hex(0x1A1A22));
    Text(cr, "PLEASE", 30, 10, Label(7, Hex(0xE8E0D0)));
    Text(cr, "WAIT", 30, 18, Label(7, Hex(0xE8E0D0)));
}

// ============================================================ 4: the museum

void MuseumCase(cairo_t* cr) {
    // A low case on a plinth: a vase, a helmet and a skull, each with its card.
    FillRect(cr, 8, 72, 134, 37, Hex(0xE8E2D4));
    FillRect(cr, 8, 72, 134, 3, Hex(0xFFFFFF));
    FillRect(cr, 8, 104, 134, 5, Hex(0xB8B2A6));
    FillRect(cr, 12, 68, 126, 4, Hex(0x5A1E2A));  // velvet
    cairo_move_to(cr, 28, 68);
    cairo_curve_to(cr, 16, 58, 24, 48, 30, 48);
    cairo_line_to(cr, 34, 48);
    cairo_curve_to(cr, 40, 48, 48, 58, 36, 68);
    cairo_close_path(cr);
    Fill(cr, Hex(0xB8643A));
    Line(cr, 22, 58, 42, 58, 2, Hex(0x1A1A1A));
    FillEllipse(cr, 75, 60, 14, 10, Hex(0x8A8070));  // a helmet
    FillRect(cr, 61, 60, 28, 8, Hex(0x8A8070));
    FillRect(cr, 73, 56, 4, 12, Hex(0x5A5040));
    FillEllipse(cr, 116, 60, 9, 8, Hex(0xE8E0C8));  // a skull
    FillRect(cr, 111, 64, 10, 4, Hex(0xE8E0C8));
    FillEllipse(cr, 113, 60, 2, 2, Hex(0x2A2A2A));
    FillEllipse(cr, 119, 60, 2, 2, Hex(0x2A2A2A));
    for (double x : {26.0, 68.0, 110.0}) FillRect(cr, x, 84, 12, 7, Hex(0xF4F0E2));
    Glass(cr, 10, 44, 130, 24);
}

void MuseumSarcophagus(cairo_t* cr) {
    // A mummy's case standing in a tall glass case.
    FillRect(cr, 10, 16, 130, 93, Hex(0x3A1A20));
    FillRect(cr, 10, 98, 130, 11, Hex(0xB8B2A6));
    const double cx = 75;
    cairo_move_to(cr, cx - 16, 24);
    cairo_curve_to(cr, cx - 28, 30, cx - 26, 60, cx - 20, 96);
    cairo_line_to(cr, cx + 20, 96);
    cairo_curve_to(cr, cx + 26, 60, cx + 28, 30, cx + 16, 24);
    cairo_close_path(cr);
    Fill(cr, Hex(0xC9962A));
    FillEllipse(cr, cx, 36, 10, 12, Hex(0xE8C27A));
    FillRect(cr, cx - 14, 28, 4, 20, Hex(0x2A4A8A));  // the headdress
    FillRect(cr, cx + 10, 28, 4, 20, Hex(0x2A4A8A));
    FillEllipse(cr, cx - 4, 35, 2, 1.2, Hex(0x1A1A1A));
    FillEllipse(cr, cx + 4, 35, 2, 1.2, Hex(0x1A1A1A));
    for (int i = 0; i < 5; ++i)
        FillRect(cr, cx - 17 + i * 0.5, 54 + i * 8, 34 - i, 3,
                 i % 2 ? Hex(0x2A4A8A) : Hex(0xA02A2A));
    Glass(cr, 12, 18, 126, 80);
    Text(cr, "EGYPT", 120, 100, Label(6, Hex(0x3A3A3A)));
}

void MuseumVitrine(cairo_t* cr) {
    // A table-case on legs: old coins under a low glass lid.
    FillRect(cr, 20, 52, 110, 8, Hex(0x4A2A1A));
    FillRect(cr, 24, 50, 102, 4, Hex(0x5A1E2A));
    Rng rng(41);
    for (int i = 0; i < 9; ++i)
        FillEllipse(cr, 32 + i * 10, 49 + rng.Uniform(-0.8, 0.8), 3, 1.6, Hex(0xC9962A));
    Glass(cr, 22, 36, 106, 16);
    FillRect(cr, 20, 60, 110, 2, Hex(0x2A1A0E));
    Legs(cr, 26, 124, 62, 100, Hex(0x4A2A1A));
    FillRect(cr, 100, 32, 18, 4, Hex(0xF4F0E2));  // its card on the glass
}

void MuseumPainting(cairo_t* cr) {
    // A seascape in a heavy gilt frame, its plaque below.
    FillRect(cr, 22, 4, 106, 58, Hex(0xC9A24A));
    StrokeRound(cr, 25, 7, 100, 52, 1, 2, Hex(0x8A6A2A));
    VGradient(cr, 30, 12, 90, 24, Hex(0xE8B070), Hex(0xF0D8A0));
    VGradient(cr, 30, 36, 90, 18, Hex(0x2A5A7A), Hex(0x1A3A5A));
    FillRect(cr, 68, 22, 2, 18, Hex(0x3A2A1A));  // a ship
    cairo_move_to(cr, 70, 22);
    cairo_line_to(cr, 84, 36);
    cairo_line_to(cr, 70, 36);
    cairo_close_path(cr);
    Fill(cr, Hex(0xF4F0E2));
    FillRect(cr, 58, 36, 26, 4, Hex(0x3A2A1A));
    FillRect(cr, 62, 63, 26, 7, Hex(0xC9A24A));
    Line(cr, 65, 66.5, 85, 66.5, 0.8, Hex(0x3A2A1A));
}

void MuseumBust(cairo_t* cr) {
    // A marble bust on its column, behind a velvet rope.
    const Color marble = Hex(0xE8E4DC);
    FillRect(cr, 42, 60, 38, 32, marble);
    FillRect(cr, 38, 56, 46, 5, Scale(marble, 0.9));
    FillRect(cr, 38, 88, 46, 4, Scale(marble, 0.85));
    for (double x = 47; x < 78; x += 7) Line(cr, x, 62, x, 87, 0.8, Scale(marble, 0.8));
    cairo_move_to(cr, 44, 56);
    cairo_curve_to(cr, 46, 46, 56, 44, 61, 44);
    cairo_curve_to(cr, 66, 44, 76, 46, 78, 56);
    cairo_close_path(cr);
    Fill(cr, marble);
    FillEllipse(cr, 61, 36, 8, 10, marble);
    FillEllipse(cr, 59, 28, 8, 4, Scale(marble, 0.9));  // curls
    FillEllipse(cr, 64, 37, 1.5, 3, Scale(marble, 0.8));
    const Color brass = Hex(0xC9A24A);
    for (double x : {24.0, 124.0}) {
        FillEllipse(cr, x, 90, 6, 2, brass);
        FillRect(cr, x - 1.5, 56, 3, 34, brass);
        FillEllipse(cr, x, 55, 3, 3, brass);
    }
    cairo_move_to(cr, 24, 60);
    cairo_curve_to(cr, 60, 80, 90, 80, 124, 60);
    Set(cr, Hex(0x8E1A2A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void MuseumOldMaster(cairo_t* cr) {
    FillRect(cr, 8, 6, 44, 50, Hex(0xB8923E));
    FillRect(cr, 12, 10, 36, 42, Hex(0x1A1410));
    FillEllipse(cr, 30, 26, 7, 9, Hex(0xE0C0A0));
    cairo_move_to(cr, 22, 20);
    cairo_curve_to(cr, 22, 10, 38, 10, 38, 20);
    cairo_line_to(cr, 38, 34);
    cairo_line_to(cr, 22, 34);
    cairo_close_path(cr);
    Fill(cr, Hex(0x3A2A4A));  // her hood
    FillEllipse(cr, 30, 26, 6, 8, Hex(0xE0C0A0));
    FillRect(cr, 18, 38, 24, 14, Hex(0x5A3A2A));
    FillEllipse(cr, 35, 31, 1.2, 1.2, Hex(0xF4F4F4));  // a pearl
    FillRect(cr, 22, 58, 16, 6, Hex(0xC9A24A));
}

void MuseumTapestry(cairo_t* cr) {
    // A hanging tapestry: a knight's arms.
    Line(cr, 14, 3, 46, 3, 2.5, Hex(0x3A2A1A));
    FillRect(cr, 16, 4, 28, 86, Hex(0x6A1A1A));
    for (double y = 92; y > 88; y -= 1) Line(cr, 16, y, 44, y, 0.6, Hex(0xC9A24A));
    for (double x = 17; x < 44; x += 3) Line(cr, x, 88, x, 94, 1, Hex(0xC9A24A));
    StrokeRound(cr, 18, 6, 24, 80, 1, 1, Hex(0xC9A24A));
    cairo_move_to(cr, 22, 30);
    cairo_line_to(cr, 38, 30);
    cairo_line_to(cr, 38, 46);
    cairo_curve_to(cr, 38, 54, 30, 58, 30, 58);
    cairo_curve_to(cr, 30, 58, 22, 54, 22, 46);
    cairo_close_path(cr);
    Fill(cr, Hex(0xD9B24A));
    Line(cr, 30, 32, 30, 54, 2, Hex(0x1E3A6A));
    Line(cr, 23, 41, 37, 41, 2, Hex(0x1E3A6A));
    for (int i = 0; i < 3; ++i) FillEllipse(cr, 24 + i * 6, 16, 2, 2, Hex(0xD9B24A));
    FillEllipse(cr, 30, 70, 4, 4, Hex(0xD9B24A));
}

void MuseumUrn(cairo_t* cr) {
    // A black-figure urn on a low plinth.
    FillRect(cr, 14, 84, 32, 21, Hex(0xD8D4CC));
    FillRect(cr, 12, 82, 36, 3, Hex(0xECE8E0));
    cairo_move_to(cr, 24, 82);
    cairo_curve_to(cr, 6, 70, 8, 48, 22, 44);
    cairo_line_to(cr, 24, 38);
    cairo_line_to(cr, 36, 38);
    cairo_line_to(cr, 38, 44);
    cairo_curve_to(cr, 52, 48, 54, 70, 36, 82);
    cairo_close_path(cr);
    Fill(cr, Hex(0xC86A30));
    FillRect(cr, 21, 36, 18, 3, Hex(0xC86A30));
    Line(cr, 12, 58, 48, 58, 1.2, Hex(0x1A1A1A));
    Line(cr, 14, 68, 46, 68, 1.2, Hex(0x1A1A1A));
    FillEllipse(cr, 26, 63, 3, 3, Hex(0x1A1A1A));  // two runners
    FillEllipse(cr, 36, 63, 3, 3, Hex(0x1A1A1A));
    Line(cr, 10, 50, 18, 44, 1.5, Hex(0xC86A30));
    Line(cr, 50, 50, 42, 44, 1.5, Hex(0xC86A30));
}

void MuseumWindow(cairo_t* cr) {
    FillRound(cr, 4, 4, 52, 72, 24, Hex(0xD8D2C4));
    cairo_save(cr);
    RoundRect(cr, 10, 10, 40, 60, 20);
    cairo_clip(cr);
    NightPane(cr, 10, 10, 40, 60);
    cairo_restore(cr);
    Line(cr, 30, 10, 30, 70, 1.5, Hex(0xD8D2C4));
    Line(cr, 10, 40, 50, 40, 1.5, Hex(0xD8D2C4));
    FillRect(cr, 0, 4, 8, 76, Hex(0x5A1E2A));  // drapes
    FillRect(cr, 52, 4, 8, 76, Hex(0x5A1E2A));
    FillRect(cr, 2, 72, 56, 6, Hex(0xE8E2D4));
}

void MuseumStatue(cairo_t* cr) {
    // A marble figure on a plinth.
    const Color marble = Hex(0xE8E4DC), shade = Scale(marble, 0.82);
    FillRect(cr, 16, 84, 28, 18, shade);
    FillRect(cr, 14, 82, 32, 3, marble);
    FillRect(cr, 14, 100, 32, 3, marble);
    FillEllipse(cr, 30, 14, 5, 6, marble);
    cairo_move_to(cr, 24, 22);
    cairo_line_to(cr, 36, 22);
    cairo_line_to(cr, 38, 50);
    cairo_line_to(cr, 34, 82);
    cairo_line_to(cr, 26, 82);
    cairo_line_to(cr, 22, 50);
    cairo_close_path(cr);
    Fill(cr, marble);
    Line(cr, 26, 34, 34, 70, 1, shade);  // the folds of the robe
    Line(cr, 30, 30, 36, 72, 1, shade);
    Line(cr, 36, 24, 42, 8, 3, marble);  // the raised arm
    Line(cr, 24, 24, 20, 46, 3, marble);
}

// ============================================================ 5: the jeweller's

void JewelCounter(cairo_t* cr) {
    // A glass counter: rings, a necklace and a watch on velvet.
    FillRect(cr, 8, 80, 134, 29, Hex(0x1A1A22));
    FillRect(cr, 8, 80, 134, 2, Hex(0xC9A24A));
    FillRect(cr, 8, 106, 134, 3, Hex(0xC9A24A));
    FillRect(cr, 12, 68, 126, 12, Hex(0x2A1A4A));
    for (int i = 0; i < 5; ++i) {
        FillEllipse(cr, 22 + i * 8, 72, 2.5, 2.5, Hex(0xD9B24A));
        FillEllipse(cr, 22 + i * 8, 70, 1.2, 1.2, Hex(0xBFEFFF));
    }
    cairo_move_to(cr, 70, 66);
    cairo_curve_to(cr, 76, 78, 92, 78, 98, 66);
    Set(cr, Hex(0xF0F0F0));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    FillEllipse(cr, 84, 75, 2.5, 3, Hex(0xE5484D));
    FillEllipse(cr, 118, 73, 5, 5, Hex(0xC9A24A));
    FillEllipse(cr, 118, 73, 3.5, 3.5, Hex(0xF4F0E2));
    Glass(cr, 10, 46, 130, 34);
    Glow(cr, 75, 70, 40, Hex(0xFFF6D8, 0.2));
}

void JewelCabinet(cairo_t* cr) {
    // A tall wall cabinet, its shelves lit, boxes open to show what lies inside.
    const Color wood = Hex(0x1A1A22);
    FillRect(cr, 10, 16, 130, 93, wood);
    VGradient(cr, 16, 20, 118, 84, Hex(0xF4ECD8), Hex(0xD8CCB0));
    for (int shelf = 0; shelf < 3; ++shelf) {
        const double base = 46 + shelf * 28;
        FillRect(cr, 16, base, 118, 3, Hex(0xC9A24A));
        for (int i = 0; i < 4; ++i) {
            const double x = 24 + i * 28;
            FillRect(cr, x, base - 10, 18, 10, Hex(0x2A1A4A));
            FillRect(cr, x, base - 16, 18, 6, Hex(0x3A2A5A));
            const Color gem = i % 2 ? Hex(0xE5484D) : Hex(0xBFEFFF);
            FillEllipse(cr, x + 9, base - 7, 3, 3, Hex(0xD9B24A));
            FillEllipse(cr, x + 9, base - 9, 1.6, 1.6, gem);
        }
    }
    for (double x : {16.0, 75.0}) Glass(cr, x, 20, 59, 84);
    FillRect(cr, 10, 14, 130, 4, Hex(0xC9A24A));
}

void JewelTable(cairo_t* cr) {
    // A little table with a tray of rings and a mirror to try them in.
    const Color wood = Hex(0x2A1A22);
    FillRect(cr, 20, 52, 110, 8, wood);
    FillRect(cr, 20, 52, 110, 1.5, Hex(0xC9A24A));
    Legs(cr, 26, 124, 60, 100, wood);
    FillRound(cr, 34, 46, 40, 6, 1, Hex(0x2A1A4A));
    for (int i = 0; i < 5; ++i) FillEllipse(cr, 39 + i * 7.5, 48, 2.2, 2.2, Hex(0xD9B24A));
    FillRect(cr, 96, 44, 14, 8, Hex(0xC9A24A));
    Line(cr, 103, 44, 103, 38, 2, Hex(0xC9A24A));
    FillEllipse(cr, 103, 28, 10, 12, Hex(0xC9A24A));
    FillEllipse(cr, 103, 28, 8, 10, Hex(0x9FB8CC));
    Line(cr, 98, 24, 104, 20, 1.5, Hex(0xFFFFFF, 0.6));
}

void JewelSign(cairo_t* cr) {
    FillRect(cr, 22, 10, 106, 52, Hex(0x14141A));
    StrokeRound(cr, 25, 13, 100, 46, 2, 1.5, Hex(0xC9A24A));
    cairo_move_to(cr, 75, 20);
    cairo_line_to(cr, 83, 26);
    cairo_line_to(cr, 75, 36);
    cairo_line_to(cr, 67, 26);
    cairo_close_path(cr);
    Fill(cr, Hex(0x8FE0FF));
    Line(cr, 67, 26, 83, 26, 0.8, Hex(0x3AA0D0));
    Text(cr, "FINE JEWELS", 75, 39, Label(11, Hex(0xE0C070)));
}

void JewelChair(cairo_t* cr) {
    // A velvet chair for the customer, and a standing mirror.
    const Color velvet = Hex(0x5A2A6A);
    Legs(cr, 34, 88, 82, 92, Hex(0xC9A24A));
    FillEllipse(cr, 61, 48, 26, 18, Scale(velvet, 0.8));
    StrokeRound(cr, 35, 30, 52, 36, 18, 2, Hex(0xC9A24A));
    FillRound(cr, 30, 64, 62, 18, 6, velvet);
    FillRect(cr, 30, 80, 62, 3, Hex(0xC9A24A));
    FillEllipse(cr, 123, 90, 10, 2.5, Hex(0xC9A24A));
    FillRect(cr, 121.5, 62, 3, 28, Hex(0xC9A24A));
    FillEllipse(cr, 123, 46, 12, 18, Hex(0xC9A24A));
    FillEllipse(cr, 123, 46, 10, 16, Hex(0x9FB8CC));
    Line(cr, 117, 40, 124, 33, 1.5, Hex(0xFFFFFF, 0.6));
}

void JewelPoster(cairo_t* cr) {
    FillRect(cr, 8, 6, 44, 58, Hex(0xC9A24A));
    VGradient(cr, 11, 9, 38, 52, Hex(0x1A1A2A), Hex(0x2A2A4A));
    Glow(cr, 30, 30, 18, Hex(0xBFEFFF, 0.5));
    FillEllipse(cr, 30, 38, 9, 9, Hex(0xD9B24A));
    FillEllipse(cr, 30, 38, 6.5, 6.5, Hex(0x1A1A2A));
    cairo_move_to(cr, 24, 27);
    cairo_line_to(cr, 36, 27);
    cairo_line_to(cr, 30, 33);
    cairo_close_path(cr);
    Fill(cr, Hex(0x8FE0FF));
    Text(cr, "forever", 30, 49, Label(8, Hex(0xE0C070)));
}

void JewelWallCase(cairo_t* cr) {
    // A narrow case on the wall, necklaces hung one above another.
    FillRect(cr, 16, 2, 28, 92, Hex(0x1A1A22));
    FillRect(cr, 19, 5, 22, 86, Hex(0x2A1A4A));
    const Color beads[] = {Hex(0xF4F4F4), Hex(0xD9B24A), Hex(0xE5484D)};
    for (int n = 0; n < 3; ++n) {
        const double top = 10 + n * 28;
        FillRect(cr, 29, top - 2, 2, 3, Hex(0xC9A24A));
        for (int i = 0; i <= 8; ++i) {
            const double a = M_PI * i / 8;
            FillEllipse(cr, 30 - 8 * std::cos(a), top + 16 * std::sin(a), 1.5, 1.5, beads[n]);
        }
    }
    Glass(cr, 19, 5, 22, 86);
}

void JewelBust(cairo_t* cr) {
    // A velvet neck on a stand, wearing the shop's best necklace.
    FillRect(cr, 16, 100, 28, 5, Hex(0xC9A24A));
    FillRect(cr, 27, 74, 6, 26, Hex(0xC9A24A));
    cairo_move_to(cr, 12, 74);
    cairo_curve_to(cr, 14, 58, 24, 56, 24, 48);
    cairo_line_to(cr, 24, 36);
    cairo_line_to(cr, 36, 36);
    cairo_line_to(cr, 36, 48);
    cairo_curve_to(cr, 36, 56, 46, 58, 48, 74);
    cairo_close_path(cr);
    Fill(cr, Hex(0x2A1A2A));
    FillEllipse(cr, 30, 36, 6, 2, Hex(0x3A2A3A));
    cairo_move_to(cr, 22, 52);
    cairo_curve_to(cr, 24, 66, 36, 66, 38, 52);
    Set(cr, Hex(0xD9B24A));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    FillEllipse(cr, 30, 64, 3, 4, Hex(0x2EB86A));
    Glow(cr, 30, 64, 8, Hex(0xBFFFD8, 0.4));
}

void JewelWindow(cairo_t* cr) {
    WindowFrame(cr, Hex(0x1A1A22));
    // A diamond-lattice security grille.
    cairo_save(cr);
    cairo_rectangle(cr, 10, 12, 40, 56);
    cairo_clip(cr);
    for (double d = -60; d < 60; d += 10) {
        Line(cr, 10 + d, 12, 10 + d + 56, 68, 1, Hex(0xC9A24A, 0.8));
        Line(cr, 50 - d, 12, 50 - d - 56, 68, 1, Hex(0xC9A24A, 0.8));
    }
    cairo_restore(cr);
    FillRect(cr, 2, 4, 56, 5, Hex(0xC9A24A));
    FillRect(cr, 2, 72, 56, 6, Hex(0x1A1A22));
}

void JewelPedestal(cairo_t* cr) {
    // A tiara under a glass cube, on a slim column.
    FillRect(cr, 18, 98, 24, 5, Hex(0x1A1A22));
    FillRect(cr, 25, 40, 10, 58, Hex(0xF4F0E8));
    FillRect(cr, 16, 34, 28, 6, Hex(0x1A1A22));
    cairo_move_to(cr, 20, 30);
    cairo_line_to(cr, 24, 22);
    cairo_line_to(cr, 27, 27);
    cairo_line_to(cr, 30, 16);
    cairo_line_to(cr, 33, 27);
    cairo_line_to(cr, 36, 22);
    cairo_line_to(cr, 40, 30);
    cairo_close_path(cr);
    Fill(cr, Hex(0xE0E4EC));
    FillEllipse(cr, 30, 22, 2, 2, Hex(0x4C8DF2));
    Glow(cr, 30, 22, 10, Hex(0xBFEFFF, 0.5));
    Glass(cr, 16, 8, 28, 26);
}

// ============================================================ 6: the casino

void CasinoBlackjack(cairo_t* cr) {
    // A card table: green baize, a padded rail, chips and a hand dealt.
    cairo_move_to(cr, 8, 58);
    cairo_curve_to(cr, 8, 44, 142, 44, 142, 58);
    cairo_line_to(cr, 142, 76);
    cairo_line_to(cr, 8, 76);
    cairo_close_path(cr);
    Fill(cr, Hex(0x1E6A3A));
    Text(cr, "BLACKJACK", 75, 56, Label(8, Hex(0xD9B24A, 0.8)));
    FillRect(cr, 6, 74, 138, 8, Hex(0x3A1A0E));
    FillRect(cr, 12, 82, 126, 20, Hex(0x7A1A1A));
    for (double x : {20.0, 126.0}) FillRect(cr, x, 102, 6, 7, Hex(0xC9A24A));
    for (int i = 0; i < 2; ++i) {
        FillRound(cr, 60 + i * 10, 46 - i * 2, 12, 16, 1.5, Hex(0xF4F4F4));
        Text(cr, i ? "A" : "K", 66 + i * 10, 47 - i * 2, Label(8, Hex(0xC0392B)));
    }
    const Color chips[] = {Hex(0xE5484D), Hex(0x4C8DF2), Hex(0x1A1A1A)};
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 4 - s; ++i) {
            FillEllipse(cr, 26 + s * 12, 56 - i * 3, 5, 2, chips[s]);
            FillEllipse(cr, 26 + s * 12, 55 - i * 3, 2, 0.8, Hex(0xF4F4F4));
        }
}

void CasinoSlots(cairo_t* cr) {
    // Two one-armed bandits side by side.
    for (int m = 0; m < 2; ++m) {
        const double x = 12 + m * 64;
        FillRound(cr, x, 18, 60, 91, 8, Hex(0xB8242A));
        FillRound(cr, x + 4, 22, 52, 14, 4, Hex(0xF2C94C));
        Text(cr, m ? "7 7 7" : "BAR", x + 30, 24, Label(9, Hex(0xB8242A)));
        FillRect(cr, x + 6, 42, 48, 26, Hex(0x1A1A1A));
        const char* reels[] = {"7", "$", "7"};
        for (int r = 0; r < 3; ++r) {
            FillRect(cr, x + 8 + r * 15.5, 44, 13, 22, Hex(0xF4F0E2));
            Text(cr, reels[(r + m) % 3], x + 14.5 + r * 15.5, 47, Label(13, Hex(0xC0392B)));
        }
        FillRect(cr, x + 6, 74, 48, 8, Hex(0x8A1A1A));
        FillRect(cr, x + 20, 90, 20, 8, Hex(0x1A1A1A));
        for (int i = 0; i < 6; ++i) FillEllipse(cr, x + 8 + i * 9, 20, 1.5, 1.5, Hex(0xFFF0A0));
    }
    FillRect(cr, 10, 104, 130, 5, Hex(0x1A1A1A));
}

void CasinoRoulette(cairo_t* cr) {
    // A roulette table: the betting layout at the left, the wheel at the right.
    FillRect(cr, 20, 52, 110, 8, Hex(0x1E6A3A));
    FillRect(cr, 18, 60, 114, 6, Hex(0x3A1A0E));
    Legs(cr, 26, 124, 66, 100, Hex(0xC9A24A));
    const double cx = 102;
    FillEllipse(cr, cx, 46, 26, 8, Hex(0x3A1A0E));
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 8;
        cairo_move_to(cr, cx, 44);
        cairo_line_to(cr, cx + 22 * std::cos(a0), 44 + 6 * std::sin(a0));
        cairo_line_to(cr, cx + 22 * std::cos(a1), 44 + 6 * std::sin(a1));
        cairo_close_path(cr);
        Fill(cr, i % 2 ? Hex(0xB8242A) : Hex(0x1A1A1A));
    }
    FillEllipse(cr, cx, 44, 8, 2.5, Hex(0xC9A24A));
    FillRect(cr, cx - 1, 34, 2, 10, Hex(0xC9A24A));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            FillRect(cr, 28 + i * 9, 46 + j * 2, 8, 1.5,
                     (i + j) % 2 ? Hex(0xB8242A) : Hex(0x1A1A1A));
    FillEllipse(cr, 70, 50, 4, 1.6, Hex(0x4C8DF2));
}

void CasinoSign(cairo_t* cr) {
    // A sign ringed with bulbs.
    FillRound(cr, 22, 8, 106, 52, 6, Hex(0x6A0E1A));
    StrokeRound(cr, 26, 12, 98, 44, 4, 2, Hex(0xC9A24A));
    for (double x = 30; x <= 120; x += 9) {
        for (double y : {12.0, 56.0}) {
            Glow(cr, x, y, 4, Hex(0xFFF0A0, 0.8));
            FillEllipse(cr, x, y, 1.8, 1.8, Hex(0xFFF6D0));
        }
    }
    TextStyle t = Label(19, Hex(0xFFD84A));
    t.Outline = 1;
    t.OutlineColor = Hex(0x3A0A0A);
    Text(cr, "JACKPOT", 75, 22, t);
}

void CasinoPoker(cairo_t* cr) {
    // A gilt chair at the tables, and a high table with a bottle on ice.
    const Color velvet = Hex(0xA01A2A), gold = Hex(0xC9A24A);
    Legs(cr, 36, 86, 80, 92, gold);
    FillRound(cr, 38, 34, 46, 32, 10, gold);
    FillRound(cr, 41, 37, 40, 26, 8, velvet);
    FillRound(cr, 30, 64, 62, 16, 5, velvet);
    FillRect(cr, 30, 78, 62, 3, gold);
    FillEllipse(cr, 123, 90, 9, 2.5, gold);
    FillRect(cr, 121.5, 64, 3, 26, gold);
    FillEllipse(cr, 123, 62, 14, 3, Hex(0x1A1A1A));
    FillRound(cr, 114, 46, 18, 15, 3, Hex(0xB8C0CC));
    Bottle(cr, 119, 46, 16, Hex(0x1E4A2A));
    FillRect(cr, 121.5, 30, 3, 3, gold);
}

void CasinoCard(cairo_t* cr) {
    // The ace of spades, framed.
    FillRect(cr, 8, 6, 44, 58, Hex(0xC9A24A));
    FillRound(cr, 12, 10, 36, 50, 3, Hex(0xF4F4F0));
    cairo_move_to(cr, 30, 24);
    cairo_curve_to(cr, 22, 32, 18, 38, 24, 42);
    cairo_curve_to(cr, 27, 44, 29, 42, 30, 40);
    cairo_curve_to(cr, 31, 42, 33, 44, 36, 42);
    cairo_curve_to(cr, 42, 38, 38, 32, 30, 24);
    cairo_close_path(cr);
    Fill(cr, Hex(0x1A1A1A));
    cairo_move_to(cr, 30, 40);
    cairo_line_to(cr, 33, 47);
    cairo_line_to(cr, 27, 47);
    cairo_close_path(cr);
    Fill(cr, Hex(0x1A1A1A));
    Text(cr, "A", 17, 11, Label(9, Hex(0x1A1A1A)));
}

void CasinoJackpot(cairo_t* cr) {
    // The jackpot's tall lit board, climbing all night.
    FillRound(cr, 16, 2, 28, 92, 4, Hex(0x1A1A1A));
    FillRound(cr, 18, 4, 24, 88, 3, Hex(0x6A0E1A));
    const char* digits = "8905241";
    for (int i = 0; i < 7; ++i) {
        FillRect(cr, 21, 8 + i * 12, 18, 10, Hex(0x0A0A0A));
        const char d[2] = {digits[i], 0};
        Text(cr, d, 30, 7.5 + i * 12, Label(10, Hex(0xFFB347)));
    }
    Glow(cr, 30, 48, 20, Hex(0xFFB347, 0.25));
}

void CasinoIceBucket(cairo_t* cr) {
    // Champagne on ice, on its stand.
    const Color gold = Hex(0xC9A24A);
    Line(cr, 30, 74, 18, 105, 2, gold);
    Line(cr, 30, 74, 42, 105, 2, gold);
    Line(cr, 30, 74, 30, 105, 2, gold);
    Line(cr, 22, 94, 38, 94, 1.5, gold);
    Bottle(cr, 26, 62, 28, Hex(0x1E4A2A));
    FillRect(cr, 28.5, 34, 3, 4, gold);
    cairo_move_to(cr, 14, 56);
    cairo_line_to(cr, 46, 56);
    cairo_line_to(cr, 42, 76);
    cairo_line_to(cr, 18, 76);
    cairo_close_path(cr);
    Fill(cr, Hex(0xB8C0CC));
    FillRect(cr, 12, 54, 36, 4, Hex(0xD8DCE0));
    for (double x : {17.0, 40.0}) FillEllipse(cr, x, 53, 4, 3, Hex(0xE8F8FF, 0.9));
}

void CasinoWindow(cairo_t* cr) {
    WindowFrame(cr, Hex(0xC9A24A));
    // Heavy red curtains, tied back with gold.
    FillRect(cr, 2, 2, 56, 6, Hex(0x8A0E1A));
    for (double side : {0.0, 1.0}) {
        const double x = side ? 60 : 0, d = side ? -1 : 1;
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x + d * 18, 4);
        cairo_curve_to(cr, x + d * 10, 30, x + d * 6, 40, x + d * 8, 46);
        cairo_curve_to(cr, x + d * 10, 56, x + d * 14, 70, x + d * 16, 80);
        cairo_line_to(cr, x, 80);
        cairo_close_path(cr);
        Fill(cr, Hex(0xA01A2A));
        FillEllipse(cr, x + d * 7, 46, 4, 2.5, Hex(0xD9B24A));
    }
}

void CasinoBandit(cairo_t* cr) {
    // One slot machine on its own, its handle up.
    FillRect(cr, 16, 92, 28, 10, Hex(0x1A1A1A));
    FillRound(cr, 12, 20, 36, 74, 6, Hex(0xB8242A));
    FillRound(cr, 14, 8, 32, 14, 6, Hex(0xF2C94C));
    Glow(cr, 30, 14, 18, Hex(0xFFF0A0, 0.4));
    FillRect(cr, 16, 30, 28, 18, Hex(0x1A1A1A));
    for (int r = 0; r < 3; ++r) {
        FillRect(cr, 17.5 + r * 9, 32, 7.5, 14, Hex(0xF4F0E2));
        Text(cr, "7", 21.25 + r * 9, 33, Label(9, Hex(0xC0392B)));
    }
    FillRect(cr, 18, 54, 24, 5, Hex(0x8A1A1A));
    FillRect(cr, 22, 76, 16, 6, Hex(0x1A1A1A));
    Line(cr, 48, 44, 54, 44, 3, Hex(0xB8C0CC));
    Line(cr, 54, 44, 54, 24, 2, Hex(0xB8C0CC));
    FillEllipse(cr, 54, 22, 3.5, 3.5, Hex(0x1A1A1A));
}

// ============================================================ the frames no layout shows

void Piano(cairo_t* cr) {
    FillRect(cr, 16, 22, 118, 76, Hex(0x1C1618));
    FillRect(cr, 14, 18, 122, 6, Hex(0x2E2428));
    FillRect(cr, 16, 60, 118, 10, Hex(0xEDE6D8));
    for (double x = 20; x < 132; x += 7) FillRect(cr, x, 60, 4, 6, Hex(0x111111));
    Legs(cr, 20, 130, 98, 109, Hex(0x1C1618));
    FillRect(cr, 60, 28, 30, 18, Hex(0xE8DCC0));  // sheet music
}

void Vase(cairo_t* cr) {
    FillRect(cr, 20, 62, 20, 43, Hex(0xD8D0C0));
    FillRect(cr, 16, 60, 28, 4, Hex(0xECE4D4));
    FillRect(cr, 16, 101, 28, 4, Hex(0xECE4D4));
    FillRound(cr, 20, 30, 20, 30, 9, Hex(0x3A6EA8));
    FillRect(cr, 24, 30, 12, 4, Hex(0xE8C252));
}

void Mirror(cairo_t* cr) {
    FillEllipse(cr, 30, 40, 22, 32, Hex(0xC9A24A));
    FillEllipse(cr, 30, 40, 18, 28, Hex(0x8FA6B8));
    Line(cr, 20, 24, 30, 16, 2, Hex(0xFFFFFF, 0.6));
}

struct HouseFurniture {
    std::array<Piece, rules::kWideFurnitureFrames> Wide;
    std::array<Piece, rules::kThinFurnitureFrames> Thin;
};

// clang-format off
const std::array<HouseFurniture, rules::kLevelCount> kHouses = {{
    {{ShopCounter, ShopShelves, Piano, ShopStand, ShopBoard, ShopCrates},
     {ShopPoster, Vase, ShopCrisps, ShopBarrel, ShopWindow, Mirror, ShopRack}},
    {{PawnCounter, PawnShelves, Piano, PawnTable, PawnSign, PawnJunk},
     {PawnPicture, Vase, PawnGuitar, PawnSuitcases, PawnWindow, Mirror, PawnCoatStand}},
    {{BankDesk, BankTellers, Piano, BankSlipTable, BankRates, BankChair},
     {BankFounder, Vase, BankBanner, BankPalm, BankWindow, Mirror, BankPost}},
    {{MuseumCase, MuseumSarcophagus, Piano, MuseumVitrine, MuseumPainting, MuseumBust},
     {MuseumOldMaster, Vase, MuseumTapestry, MuseumUrn, MuseumWindow, Mirror, MuseumStatue}},
    {{JewelCounter, JewelCabinet, Piano, JewelTable, JewelSign, JewelChair},
     {JewelPoster, Vase, JewelWallCase, JewelBust, JewelWindow, Mirror, JewelPedestal}},
    {{CasinoBlackjack, CasinoSlots, Piano, CasinoRoulette, CasinoSign, CasinoPoker},
     {CasinoCard, Vase, CasinoJackpot, CasinoIceBucket, CasinoWindow, Mirror, CasinoBandit}},
}};
// clang-format on

}  // namespace

void AddFurniture(std::vector<Art>& arts) {
    for (int level = 1; level <= rules::kLevelCount; ++level) {
        const HouseFurniture& house = kHouses[size_t(level - 1)];
        arts.push_back({std::string(rules::FurniturePicture(level, rules::FurnitureKind::Wide)),
                        geo::kWideW, geo::kWideH, rules::kWideFurnitureFrames,
                        [&house](cairo_t* cr, int f) { house.Wide[size_t(f)](cr); }});
        arts.push_back({std::string(rules::FurniturePicture(level, rules::FurnitureKind::Thin)),
                        geo::kThinW, geo::kThinH, rules::kThinFurnitureFrames,
                        [&house](cairo_t* cr, int f) { house.Thin[size_t(f)](cr); }});
    }
}

}  // namespace databuilder
