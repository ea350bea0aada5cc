// The things in the houses: furniture, the key board and its keys, money, the safe, the two
// bonuses, guards, cats, laser beams and their sirens, and the small pictures of the playing
// screen (the thought of a missing key, the panel's key icons, the money values, the heart).
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "catalogue.h"
#include "clues.h"
#include "figure.h"
#include "geometry.h"
#include "paint.h"

namespace databuilder {
namespace {

void Legs(cairo_t* cr, double x0, double x1, double top, double bottom, Color c) {
    FillRect(cr, x0, top, 4, bottom - top, c);
    FillRect(cr, x1 - 4, top, 4, bottom - top, c);
}

// --- wideinterior: 150 x 110. Pieces at y 75 stand on the floor line with their bottom at 110.

void Sofa(cairo_t* cr) {
    const Color cloth = Hex(0x8C3B3B), dark = Scale(cloth, 0.7);
    Legs(cr, 22, 128, 98, 109, Hex(0x3A2414));
    FillRound(cr, 14, 44, 122, 40, 10, dark);             // backrest
    FillRound(cr, 14, 70, 122, 30, 6, cloth);             // seat
    FillRound(cr, 8, 56, 20, 44, 8, Scale(cloth, 0.85));  // arms
    FillRound(cr, 122, 56, 20, 44, 8, Scale(cloth, 0.85));
    for (int i = 0; i < 3; ++i) FillRound(cr, 30 + i * 31, 48, 29, 26, 6, Scale(cloth, 1.1));
    FillRound(cr, 40, 56, 18, 14, 4, Hex(0xD8B45A));  // a cushion
}

void Bookcase(cairo_t* cr) {
    const Color wood = Hex(0x6A4222);
    FillRect(cr, 12, 20, 126, 89, wood);
    FillRect(cr, 16, 24, 118, 81, Scale(wood, 0.55));
    Rng rng(3);
    for (int shelf = 0; shelf < 3; ++shelf) {
        const double base = 48 + shelf * 27;
        FillRect(cr, 16, base, 118, 3, wood);
        double x = 18;
        while (x < 128) {
            const double w = rng.Uniform(4, 8), h = rng.Uniform(15, 22);
            const Color book = Mix(Hex(0x8A2C2C), Hex(0x2C5A8A), rng.Uniform(0, 1));
            FillRect(cr, x, base - h, w, h, Scale(book, rng.Uniform(0.7, 1.2)));
            x += w + 0.6;
        }
    }
    FillRect(cr, 10, 16, 130, 5, Scale(wood, 1.2));
}

void Piano(cairo_t* cr) {
    FillRect(cr, 16, 22, 118, 76, Hex(0x1C1618));
    FillRect(cr, 14, 18, 122, 6, Hex(0x2E2428));
    FillRect(cr, 16, 60, 118, 10, Hex(0xEDE6D8));
    for (double x = 20; x < 132; x += 7) FillRect(cr, x, 60, 4, 6, Hex(0x111111));
    Legs(cr, 20, 130, 98, 109, Hex(0x1C1618));
    FillRect(cr, 60, 28, 30, 18, Hex(0xE8DCC0));  // sheet music
}

void Table(cairo_t* cr) {
    // Content ends at 100: on the floor at y 80, a little nearer at y 90.
    const Color wood = Hex(0x7A4A26);
    FillRect(cr, 20, 52, 110, 8, wood);
    FillRect(cr, 16, 60, 118, 6, Hex(0xE8E0D0));  // tablecloth's edge
    Legs(cr, 26, 124, 66, 100, Scale(wood, 0.8));
    // A candle and a vase of flowers.
    FillRect(cr, 48, 36, 5, 16, Hex(0xF2EAD8));
    Glow(cr, 50.5, 33, 10, Hex(0xFFD27A, 0.6));
    FillEllipse(cr, 50.5, 33, 2, 3.5, Hex(0xFFC34D));
    FillRound(cr, 92, 36, 14, 16, 5, Hex(0x3A6E8C));
    for (int i = 0; i < 4; ++i)
        FillEllipse(cr, 93 + i * 4, 30 - (i % 2) * 4, 3.5, 3.5, Hex(0xE06A8A));
}

void Painting(cairo_t* cr) {
    // Hangs high on the wall: at y 15..20, above the sofa and the table.
    FillRect(cr, 22, 4, 106, 66, Hex(0xC9A24A));
    FillRect(cr, 27, 9, 96, 56, Hex(0x1A2A50));
    VGradient(cr, 27, 9, 96, 56, Hex(0x16244A), Hex(0x3A4A78));
    FillEllipse(cr, 100, 24, 8, 8, Hex(0xF0EBD0));
    cairo_move_to(cr, 27, 65);
    cairo_line_to(cr, 55, 38);
    cairo_line_to(cr, 75, 52);
    cairo_line_to(cr, 95, 34);
    cairo_line_to(cr, 123, 65);
    cairo_close_path(cr);
    Set(cr, Hex(0x2A3A2A));
    cairo_fill(cr);
    StrokeRound(cr, 22, 4, 106, 66, 1, 1, Hex(0x8A6A2A));
}

void Armchair(cairo_t* cr) {
    // Content ends at 92: depending on where it stands it is nearer or further back.
    const Color cloth = Hex(0x3E6A5A);
    Legs(cr, 30, 92, 84, 92, Hex(0x3A2414));
    FillRound(cr, 30, 34, 62, 36, 10, Scale(cloth, 0.75));
    FillRound(cr, 26, 62, 70, 24, 6, cloth);
    FillRound(cr, 22, 52, 14, 34, 6, Scale(cloth, 0.9));
    FillRound(cr, 86, 52, 14, 34, 6, Scale(cloth, 0.9));
    // A side table with a lamp beside it.
    FillRect(cr, 108, 60, 30, 5, Hex(0x6A4222));
    FillRect(cr, 121, 65, 4, 27, Hex(0x6A4222));
    FillRect(cr, 115, 86, 16, 6, Hex(0x6A4222));
    FillRect(cr, 121, 44, 3, 16, Hex(0x2A2A2A));
    Glow(cr, 122, 38, 22, Hex(0xFFD27A, 0.5));
    cairo_move_to(cr, 113, 46);
    cairo_line_to(cr, 131, 46);
    cairo_line_to(cr, 127, 32);
    cairo_line_to(cr, 117, 32);
    cairo_close_path(cr);
    Set(cr, Hex(0xF0D9A0));
    cairo_fill(cr);
}

void WideInterior(cairo_t* cr, int frame) {
    switch (frame) {
        case 0:
            Sofa(cr);
            break;
        case 1:
            Bookcase(cr);
            break;
        case 2:
            Piano(cr);
            break;
        case 3:
            Table(cr);
            break;
        case 4:
            Painting(cr);
            break;
        default:
            Armchair(cr);
            break;
    }
}

// --- thininterior: 60 x 110.

void Portrait(cairo_t* cr) {
    FillRect(cr, 8, 6, 44, 58, Hex(0xC9A24A));
    VGradient(cr, 12, 10, 36, 50, Hex(0x3A2A20), Hex(0x1A120E));
    FillEllipse(cr, 30, 30, 8, 10, Hex(0xD9B08C));
    FillRect(cr, 18, 42, 24, 18, Hex(0x202838));
    FillRect(cr, 22, 24, 16, 4, Hex(0x111111));  // his own mask: a distant relative
}

void Vase(cairo_t* cr) {
    FillRect(cr, 20, 62, 20, 43, Hex(0xD8D0C0));
    FillRect(cr, 16, 60, 28, 4, Hex(0xECE4D4));
    FillRect(cr, 16, 101, 28, 4, Hex(0xECE4D4));
    FillRound(cr, 20, 30, 20, 30, 9, Hex(0x3A6EA8));
    FillRect(cr, 24, 30, 12, 4, Hex(0xE8C252));
}

void Clock(cairo_t* cr) {
    FillRound(cr, 16, 2, 28, 92, 4, Hex(0x5A3418));
    FillEllipse(cr, 30, 18, 11, 11, Hex(0xF0E6CC));
    Line(cr, 30, 18, 30, 11, 1.4, Hex(0x111111));
    Line(cr, 30, 18, 35, 20, 1.4, Hex(0x111111));
    FillRect(cr, 20, 34, 20, 54, Hex(0x2A1A0E));
    Line(cr, 30, 34, 33, 72, 1, Hex(0xC9A24A));
    FillEllipse(cr, 33, 74, 4, 4, Hex(0xE8C252));
}

void Plant(cairo_t* cr) {
    // Stands on the floor line: its pot's bottom at 105.
    cairo_move_to(cr, 18, 80);
    cairo_line_to(cr, 42, 80);
    cairo_line_to(cr, 38, 105);
    cairo_line_to(cr, 22, 105);
    cairo_close_path(cr);
    Set(cr, Hex(0xB8643A));
    cairo_fill(cr);
    FillRect(cr, 16, 78, 28, 5, Hex(0xC97448));
    Rng rng(9);
    for (int i = 0; i < 9; ++i) {
        const double a = -1.2 + i * 0.3, len = rng.Uniform(26, 44);
        cairo_save(cr);
        cairo_translate(cr, 30, 80);
        cairo_rotate(cr, a);
        Ellipse(cr, 0, -len / 2, 4.5, len / 2);
        Set(cr, Scale(Hex(0x3E8A4A), rng.Uniform(0.7, 1.2)));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void Window(cairo_t* cr) {
    // A window onto the night, behind everything else in the room.
    FillRect(cr, 6, 8, 48, 64, Hex(0xE8E0D0));
    VGradient(cr, 10, 12, 40, 56, Hex(0x0A1230), Hex(0x24386A));
    FillEllipse(cr, 38, 24, 6, 6, Hex(0xF4EED2));
    FillEllipse(cr, 36, 22, 6, 6, Hex(0x0E1638));
    FillEllipse(cr, 18, 20, 0.8, 0.8, Hex(0xFFFFFF));
    FillEllipse(cr, 24, 40, 0.8, 0.8, Hex(0xFFFFFF));
    Line(cr, 30, 12, 30, 68, 2, Hex(0xE8E0D0));
    Line(cr, 10, 40, 50, 40, 2, Hex(0xE8E0D0));
    // Curtains.
    FillRect(cr, 2, 4, 56, 5, Hex(0x5A3418));
    FillRound(cr, 0, 6, 10, 74, 3, Hex(0xA83A3A));
    FillRound(cr, 50, 6, 10, 74, 3, Hex(0xA83A3A));
}

void Mirror(cairo_t* cr) {
    FillEllipse(cr, 30, 40, 22, 32, Hex(0xC9A24A));
    FillEllipse(cr, 30, 40, 18, 28, Hex(0x8FA6B8));
    Line(cr, 20, 24, 30, 16, 2, Hex(0xFFFFFF, 0.6));
}

void FloorLamp(cairo_t* cr) {
    // At (60, 40): its foot (y 102) stands at the back of the floor.
    FillEllipse(cr, 30, 102, 11, 3, Hex(0x2A2A2A));
    FillRect(cr, 28.5, 26, 3, 76, Hex(0x3A3A3A));
    Glow(cr, 30, 20, 30, Hex(0xFFD27A, 0.55));
    cairo_move_to(cr, 16, 28);
    cairo_line_to(cr, 44, 28);
    cairo_line_to(cr, 38, 8);
    cairo_line_to(cr, 22, 8);
    cairo_close_path(cr);
    Set(cr, Hex(0xF0D9A0));
    cairo_fill(cr);
}

void ThinInterior(cairo_t* cr, int frame) {
    switch (frame) {
        case 0:
            Portrait(cr);
            break;
        case 1:
            Vase(cr);
            break;
        case 2:
            Clock(cr);
            break;
        case 3:
            Plant(cr);
            break;
        case 4:
            Window(cr);
            break;
        case 5:
            Mirror(cr);
            break;
        default:
            FloorLamp(cr);
            break;
    }
}

// --- The key board and its keys.

void KeysBoard(cairo_t* cr) {
    FillRound(cr, 3, 3, 70, 60, 4, Hex(0x5A3418));
    FillRound(cr, 6, 6, 64, 54, 3, Hex(0x7A4A26));
    for (double y = 14; y < 60; y += 10) Line(cr, 7, y, 69, y, 0.6, Hex(0x5A3418, 0.6));
    for (int k = 0; k < 4; ++k) {
        const double hx = geo::kKeyOnBoard[k][0] + geo::kKeyW / 2.0, hy = geo::kKeyOnBoard[k][1];
        FillEllipse(cr, hx, hy - 4, 2.5, 2.5, kKeyColors[k]);  // the key's colour above its hook
        Line(cr, hx, hy - 1, hx, hy + 2, 2, Hex(0xC8C8C8));
    }
}

}  // namespace

void DrawKey(cairo_t* cr, int key) {
    const Color c = kKeyColors[key], dark = Scale(c, 0.6);
    const double cx = geo::kKeyW / 2.0;
    // Each key has its own bow too: round, square, triangle, clover.
    switch (key) {
        case 0:
            FillEllipse(cr, cx, 7, 6, 6, c);
            break;
        case 1:
            FillRound(cr, cx - 6, 1, 12, 12, 2, c);
            break;
        case 2:
            cairo_move_to(cr, cx, 0.5);
            cairo_line_to(cr, cx + 7, 13);
            cairo_line_to(cr, cx - 7, 13);
            cairo_close_path(cr);
            Set(cr, c);
            cairo_fill(cr);
            break;
        default:
            for (int i = 0; i < 3; ++i)
                FillEllipse(cr, cx + 3.6 * std::cos(i * 2.1 - 1.57),
                            7 + 3.6 * std::sin(i * 2.1 - 1.57), 3.6, 3.6, c);
            break;
    }
    FillEllipse(cr, cx, 6.5, 2, 2, Hex(0x000000, 0.55));  // the hole it hangs by
    FillRect(cr, cx - 1.5, 12, 3, 17, c);
    FillRect(cr, cx + 1.5, 21, 4, 2.5, c);
    FillRect(cr, cx + 1.5, 25.5, 3, 2.5, c);
    Line(cr, cx - 1, 13, cx - 1, 28, 0.8, dark);
}

void DrawMoney(cairo_t* cr, int kind) {
    const double w = geo::kMoneyW, h = geo::kMoneyH;
    auto sparkle = [&](double x, double y, double r) {
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x + r, y);
        cairo_move_to(cr, x, y - r);
        cairo_line_to(cr, x, y + r);
        Set(cr, Hex(0xFFFFFF, 0.9));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    };
    switch (kind) {
        case 0:  // 10: a little stack of coins
            for (int i = 0; i < 5; ++i) {
                FillEllipse(cr, 30, h - 8 - i * 7, 16, 6, Hex(0xB8902E));
                FillEllipse(cr, 30, h - 11 - i * 7, 16, 6, Hex(0xF2C94C));
            }
            FillEllipse(cr, 30, h - 39, 8, 2.6, Hex(0xD9AE3A));
            sparkle(44, h - 44, 6);
            break;
        case 1:  // 30: a bundle of banknotes
            for (int i = 0; i < 4; ++i)
                FillRound(cr, 6, h - 14 - i * 7, 48, 12, 2, Scale(Hex(0x6FAE6A), 1 - i * 0.08));
            FillRect(cr, 24, h - 36, 12, 30, Hex(0xE8E0C8));
            FillEllipse(cr, 30, h - 21, 5, 5, Hex(0x3E7A3A));
            sparkle(50, h - 40, 6);
            break;
        case 2:  // 70: gold bars
            for (int i = 0; i < 3; ++i) {
                const double x = 4 + i * 18, y = h - 18;
                FillRect(cr, x, y, 16, 16, Hex(0xC9962A));
                FillRect(cr, x + 2, y + 1, 12, 5, Hex(0xFFE08A));
            }
            FillRect(cr, 13, h - 34, 16, 16, Hex(0xC9962A));
            FillRect(cr, 15, h - 33, 12, 5, Hex(0xFFE08A));
            FillRect(cr, 31, h - 34, 16, 16, Hex(0xC9962A));
            FillRect(cr, 33, h - 33, 12, 5, Hex(0xFFE08A));
            sparkle(48, h - 42, 7);
            break;
        default: {  // 100: a diamond
            Glow(cr, 30, h - 28, 28, Hex(0xBFEFFF, 0.5));
            const double cy = h - 30;
            cairo_move_to(cr, 10, cy);
            cairo_line_to(cr, 20, cy - 14);
            cairo_line_to(cr, 40, cy - 14);
            cairo_line_to(cr, 50, cy);
            cairo_line_to(cr, 30, cy + 26);
            cairo_close_path(cr);
            Set(cr, Hex(0x8FE0FF));
            cairo_fill(cr);
            cairo_move_to(cr, 10, cy);
            cairo_line_to(cr, 50, cy);
            cairo_move_to(cr, 20, cy - 14);
            cairo_line_to(cr, 30, cy + 26);
            cairo_line_to(cr, 40, cy - 14);
            Set(cr, Hex(0x3AA0D0));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            sparkle(44, cy - 16, 8);
            break;
        }
    }
    (void)w;
}

void DrawSafe(cairo_t* cr) {
    // Stands on the floor: its feet end at 140, room y 180.
    const Color steel = Hex(0x4E5E58);
    FillRect(cr, 10, 132, 8, 8, Hex(0x1E2220));
    FillRect(cr, 62, 132, 8, 8, Hex(0x1E2220));
    FillRound(cr, 4, 40, 72, 94, 5, Scale(steel, 0.7));
    FillRound(cr, 8, 44, 64, 86, 4, steel);
    StrokeRound(cr, 12, 48, 56, 78, 3, 1.5, Scale(steel, 0.6));
    Line(cr, 40, 102, 40, 116, 4, Hex(0xC9CFC8));  // the handle
    Line(cr, 33, 109, 47, 109, 4, Hex(0xC9CFC8));
    FillRect(cr, 14, 56, 4, 10, Hex(0x9AA29C));  // hinges
    FillRect(cr, 14, 108, 4, 10, Hex(0x9AA29C));
    // The dial and the label fill the regions the level checker keeps clear.
    cairo_save(cr);
    const rules::FaceRect& dial = rules::SafeDial;
    cairo_rectangle(cr, dial.X, dial.Y, dial.W, dial.H);
    cairo_clip(cr);
    const double cx = dial.X + dial.W / 2.0, cy = dial.Y + dial.H / 2.0, r = dial.W / 2.0;
    FillEllipse(cr, cx, cy, r, r, Hex(0x2A302E));
    FillEllipse(cr, cx, cy, r - 3, r - 3, Hex(0xC9CFC8));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        Line(cr, cx + (r - 5) * std::cos(a), cy + (r - 5) * std::sin(a), cx + (r - 3) * std::cos(a),
             cy + (r - 3) * std::sin(a), 0.8, Hex(0x2A302E));
    }
    FillEllipse(cr, cx, cy, 3, 3, Hex(0x2A302E));
    cairo_restore(cr);
    cairo_save(cr);
    const rules::FaceRect& label = rules::SafeLabel;
    cairo_rectangle(cr, label.X, label.Y, label.W, label.H);
    cairo_clip(cr);
    TextStyle plate;
    plate.Size = 11;
    plate.Fill = Hex(0xE8C252);
    plate.Alignment = Align::Center;
    Text(cr, "SAFE", label.X + label.W / 2.0,
         label.Y + (label.H - TextHeight(cr, "SAFE", plate)) / 2, plate);
    cairo_restore(cr);
}

namespace {

// A coin-like spin: the picture is squeezed to its edge and back over the loop's frames.
void Spin(cairo_t* cr, double cx, double cy, int frame, int frames,
          const std::function<void(bool)>& face) {
    const double a = 2 * M_PI * frame / frames;
    const double squeeze = std::cos(a);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(0.12, std::abs(squeeze)), 1);
    face(squeeze >= 0);
    cairo_restore(cr);
}

}  // namespace

void DrawPrizeTime(cairo_t* cr, int frame) {
    const double c = geo::kPrizeTimeSide / 2.0;
    Glow(cr, c, c, c, Hex(0x9FE8FF, 0.35));
    // The watch's face fills its sign's region; the bow on top stands above it.
    const rules::FaceRect& sign = rules::TimeSign;
    const double r = sign.W / 2.0;
    Spin(cr, sign.X + r, sign.Y + sign.H / 2.0, frame, 5, [&](bool front) {
        FillRect(cr, -4, -r - 5, 8, 6, Hex(0xB8902E));
        FillEllipse(cr, 0, 0, r, r, Hex(0xB8902E));
        FillEllipse(cr, 0, 0, r - 3, r - 3, front ? Hex(0xF4F0E2) : Hex(0xD9AE3A));
        if (front) {
            Line(cr, 0, 0, 0, -13, 2.2, Hex(0x1A1A1A));
            Line(cr, 0, 0, 9, 4, 2.2, Hex(0x1A1A1A));
            TextStyle t;
            t.Size = 14;
            t.Fill = Hex(0xC0392B);
            t.Alignment = Align::Center;
            Text(cr, "+1:00", 0, 4, t);
        }
    });
}

void DrawPrizeLife(cairo_t* cr, int frame) {
    const double c = geo::kPrizeLifeSide / 2.0;
    Glow(cr, c, c, c, Hex(0xFF9FB4, 0.4));
    // The heart about the middle of its sign's region, and nothing of it outside.
    const rules::FaceRect& sign = rules::LifeSign;
    cairo_save(cr);
    cairo_rectangle(cr, sign.X, sign.Y, sign.W, sign.H);
    cairo_clip(cr);
    Spin(cr, sign.X + sign.W / 2.0, sign.Y + sign.H / 2.0, frame, 5, [&](bool front) {
        cairo_move_to(cr, 0, 24);
        cairo_curve_to(cr, -34, 2, -22, -28, 0, -12);
        cairo_curve_to(cr, 22, -28, 34, 2, 0, 24);
        Set(cr, front ? Hex(0xE5484D) : Hex(0xB8323A));
        cairo_fill(cr);
        if (front) {
            FillEllipse(cr, -10, -10, 5, 4, Hex(0xFFFFFF, 0.45));
            TextStyle t;
            t.Size = 20;
            t.Fill = Hex(0xFFFFFF);
            t.Alignment = Align::Center;
            Text(cr, "+1", 0, -8, t);
        }
    });
    cairo_restore(cr);
}

namespace {

Pose GuardPose(int frame) {
    Pose p;
    p.HipX = 34;
    p.NearKnee = p.FarKnee = 0.05;
    p.Face = frame == 0 ? Mood::Calm : Mood::Alert;
    // Arms: 0 behind the back, 1 to the holster, 2..4 drawing and raising, 5 and 7 firing,
    // 6 and 8 the kick of the shot, 9 lowering.
    constexpr std::array<double, 10> shoulder = {-0.35, -0.1, 0.5, 1.0,  1.45,
                                                 1.5,   1.75, 1.5, 1.75, 0.7};
    constexpr std::array<double, 10> elbow = {-0.9, 0.3,   0.4,  0.3,   0.08,
                                              0.02, -0.15, 0.02, -0.15, 0.4};
    p.NearShoulder = shoulder[frame];
    p.NearElbow = elbow[frame];
    p.NearItem = frame >= 2 ? HandItem::Pistol : HandItem::None;
    p.Flash = frame == 5 || frame == 7;
    p.FarShoulder = frame == 0 ? -0.35 : 0.2;
    p.FarElbow = frame == 0 ? -0.9 : 0.4;
    p.Lean = frame == 6 || frame == 8 ? -0.08 : 0.02;
    p.HeadTurn = frame == 0 ? 0.4 : 1;
    return p;
}

void Cat(cairo_t* cr, int frame) {
    // A black cat sitting on the floor (its tile's bottom), its tail swaying, blinking now
    // and then.
    const double phase = 2 * M_PI * frame / 21;
    const Color fur = Hex(0x17151C), rim = Hex(0x3A3548);
    const double base = geo::kCatH - 2;
    // Tail.
    cairo_move_to(cr, 20, base - 4);
    cairo_curve_to(cr, 2, base - 6, 4 + 6 * std::sin(phase), base - 30, 10 + 10 * std::sin(phase),
                   base - 44 + 3 * std::cos(phase));
    Set(cr, fur);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Body and head.
    FillEllipse(cr, 34, base - 18, 16, 18, fur);
    FillEllipse(cr, 42, base - 6, 10, 6, fur);
    FillEllipse(cr, 40, base - 42, 12, 11, fur);
    const double twitch = frame == 11 || frame == 12 ? -2 : 0;
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 40 + side * 4, base - 50);
        cairo_line_to(cr, 40 + side * 11, base - 58 + (side > 0 ? twitch : 0));
        cairo_line_to(cr, 40 + side * 12, base - 44);
        cairo_close_path(cr);
        Set(cr, fur);
        cairo_fill(cr);
    }
    Line(cr, 24, base - 30, 24, base - 10, 1.2, rim);
    const bool blink = frame == 7 || frame == 16;
    for (int side : {-1, 1}) {
        if (blink) {
            Line(cr, 40 + side * 5 - 2.5, base - 43, 40 + side * 5 + 2.5, base - 43, 1.2,
                 Hex(0xE8C252));
        } else {
            FillEllipse(cr, 40 + side * 5, base - 43, 3, 3.2, Hex(0xE8D24A));
            FillEllipse(cr, 40 + side * 5, base - 43, 0.9, 2.6, Hex(0x111111));
        }
    }
    FillEllipse(cr, 40, base - 38, 1.3, 1, Hex(0xD98AA0));
    for (int side : {-1, 1})
        for (int i = 0; i < 2; ++i)
            Line(cr, 40 + side * 4, base - 37 + i * 2, 40 + side * 13, base - 38 + i * 3, 0.6,
                 Hex(0xBFBFBF, 0.8));
}

void Think(cairo_t* cr, int key) {
    // A cloud up and to the left of his head; the small bubbles lead down to it.
    const Color cloud = Hex(0xF6F2E8), ink = Hex(0x2A2A33);
    FillEllipse(cr, 138, 80, 4, 4, cloud);
    FillEllipse(cr, 126, 70, 6, 6, cloud);
    const double puffs[][3] = {{40, 32, 22}, {66, 22, 22}, {92, 28, 22}, {104, 46, 18},
                               {80, 54, 22}, {50, 54, 20}, {28, 46, 16}};
    for (const auto& p : puffs) FillEllipse(cr, p[0], p[1], p[2] + 1.5, p[2] * 0.8 + 1.5, ink);
    for (const auto& p : puffs) FillEllipse(cr, p[0], p[1], p[2], p[2] * 0.8, cloud);
    // The key the door wants, and the question of where it is.
    cairo_save(cr);
    cairo_translate(cr, 22, 54);
    cairo_rotate(cr, -M_PI / 2);
    cairo_scale(cr, 1.7, 1.7);
    DrawKey(cr, key);
    cairo_restore(cr);
    TextStyle q;
    q.Size = 40;
    q.Fill = Hex(0xC0392B);
    q.Alignment = Align::Center;
    Text(cr, "?", 92, 10, q);
}

void Laser(cairo_t* cr, int frame) {
    // A horizontal beam through the tile's middle row: a white-hot core in a red glow that
    // fades outward. It flickers between two strengths of glow, and its ends burn brightest
    // where it leaves the emitter and meets the wall.
    const double y = geo::kLaserH / 2.0, w = geo::kLaserW;
    const double strength = frame == 0 ? 1.0 : 0.8;
    FillRect(cr, 0, 0, w, geo::kLaserH, Hex(0xFF1010, 0.35 * strength));
    FillRect(cr, 0, y - 3, w, 6, Hex(0xFF2020, 0.6 * strength));
    FillRect(cr, 0, y - 2, w, 4, Hex(0xFF3030, 0.9));
    FillRect(cr, 0, y - 1, w, 2, Hex(0xFFF4F0));
    for (double end : {0.0, w}) Glow(cr, end, y, 7, Hex(0xFFFFFF, 0.8 * strength));
}

}  // namespace

void DrawHeart(cairo_t* cr, int frame) {
    // A beating heart: it swells and settles over six frames.
    const double s = 1 + 0.12 * std::sin(frame * M_PI / 3);
    cairo_save(cr);
    cairo_translate(cr, 16, 17);
    cairo_scale(cr, s * 0.5, s * 0.5);
    cairo_move_to(cr, 0, 24);
    cairo_curve_to(cr, -34, 2, -22, -28, 0, -12);
    cairo_curve_to(cr, 22, -28, 34, 2, 0, 24);
    Set(cr, Hex(0xE5484D));
    cairo_fill(cr);
    FillEllipse(cr, -10, -10, 5, 4, Hex(0xFFFFFF, 0.5));
    cairo_restore(cr);
}

void DrawKeysBoardWithKeys(cairo_t* cr) {
    KeysBoard(cr);
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, geo::kKeyOnBoard[k][0], geo::kKeyOnBoard[k][1]);
        DrawKey(cr, k);
        cairo_restore(cr);
    }
}

void DrawGuard(cairo_t* cr, int frame) { DrawFigure(cr, GuardPose(frame), GuardCostume()); }
void DrawCat(cairo_t* cr, int frame) { Cat(cr, frame); }
void DrawLaser(cairo_t* cr, int frame) { Laser(cr, frame); }

void DrawSiren(cairo_t* cr, int frame, bool alarm) {
    // A red beacon on a wall bracket; its reflector turns through the four frames.
    FillRect(cr, 0, 4, 5, 16, Hex(0x3A3A3A));
    FillRect(cr, 4, 18, 24, 5, Hex(0x2A2A2A));
    const double cx = 16, cy = 12;
    FillEllipse(cr, cx, cy + 2, 11, 9, Hex(0x8E1A1A));
    cairo_save(cr);
    Ellipse(cr, cx, cy + 2, 11, 9);
    cairo_clip(cr);
    const double spot = cx + 9 * std::sin(frame * M_PI / 2);
    if (frame != 2 || !alarm) FillEllipse(cr, spot, cy, 5, 9, Hex(0xFF6A5A));
    cairo_restore(cr);
    FillEllipse(cr, cx - 4, cy - 2, 2.5, 2, Hex(0xFFFFFF, 0.5));
    if (alarm && frame % 2 == 0) Glow(cr, cx, cy, 16, Hex(0xFF3030, 0.45));
}

void AddObjects(std::vector<Art>& arts) {
    arts.push_back({"wideinterior", geo::kWideW, geo::kWideH, 6, WideInterior});
    arts.push_back({"thininterior", geo::kThinW, geo::kThinH, 7, ThinInterior});
    arts.push_back(
        {"keysboard", geo::kBoardW, geo::kBoardH, 1, [](cairo_t* cr, int) { KeysBoard(cr); }});
    arts.push_back({"keys", geo::kKeyW, geo::kKeyH, 4, DrawKey});
    arts.push_back({"money", geo::kMoneyW, geo::kMoneyH, 4, DrawMoney});
    arts.push_back({"seif", geo::kSafeW, geo::kSafeH, 1, [](cairo_t* cr, int) { DrawSafe(cr); }});
    arts.push_back({"priztime", geo::kPrizeTimeSide, geo::kPrizeTimeSide, 5, DrawPrizeTime});
    arts.push_back({"prizlife", geo::kPrizeLifeSide, geo::kPrizeLifeSide, 5, DrawPrizeLife});
    arts.push_back({"guy", geo::kGuardW, geo::kGuardH, 10, DrawGuard});
    arts.push_back({"cat", geo::kCatW, geo::kCatH, 21, Cat});
    arts.push_back({"laser", geo::kLaserW, geo::kLaserH, 2, Laser});
    arts.push_back({"siren", geo::kSirenW, geo::kSirenH, 4,
                    [](cairo_t* cr, int f) { DrawSiren(cr, f, true); }});
    arts.push_back({"think", geo::kThinkW, geo::kThinkH, 4, Think});  // a frame per key
    Art icons{"playerkeys", geo::kPlayerKeyW, geo::kPlayerKeyH, 4, [](cairo_t* cr, int k) {
                  cairo_translate(cr, geo::kPlayerKeyW / 2.0, 2);
                  cairo_scale(cr, 1.25, 1.25);
                  cairo_translate(cr, -geo::kKeyW / 2.0, 0);
                  DrawKey(cr, k);
              }};
    icons.Store = Storage::KeyedBitmap;
    arts.push_back(std::move(icons));
    arts.push_back({"values", geo::kValueW, geo::kValueH, 4, [](cairo_t* cr, int f) {
                        static const char* const kValues[] = {"+10", "+30", "+70", "+100"};
                        TextStyle t;
                        t.Size = 26;
                        t.Fill = Hex(0xFFD84A);
                        t.Outline = 2;
                        t.OutlineColor = Hex(0x4A2A04);
                        t.Alignment = Align::Center;
                        Text(cr, kValues[f], geo::kValueW / 2.0, -1, t);
                    }});
    arts.push_back({"heart", geo::kHeartSide, geo::kHeartSide, 6, DrawHeart});
}

}  // namespace databuilder
