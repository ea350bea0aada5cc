// The things in the houses: the key board and its keys, money, the safe, the two bonuses, guards,
// cats, laser beams and their sirens, and the small pictures of the playing screen (the thought of
// a missing key, the panel's key icons, the money values, the heart). Each house's furniture is
// drawn in furniture.cpp.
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
        cairo_fill_preserve(cr);
        // A pale rim keeps the heart clear of red walls.
        cairo_set_line_width(cr, 3);
        Set(cr, Hex(0xFFF4E0));
        cairo_stroke(cr);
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
    // A beam strung between two emitter heads, so that it reads as a laser and shows the
    // stretch of the room it guards: a white-hot core in a red glow. It flickers between two
    // strengths of glow.
    const double y = geo::kLaserH / 2.0, w = geo::kLaserW, head = 4;
    const double strength = frame == 0 ? 1.0 : 0.8;
    // A dark rim above and below keeps it clear of red walls and red furniture.
    FillRect(cr, head, 0, w - 2 * head, geo::kLaserH, Hex(0x140404, 0.85));
    FillRect(cr, head, y - 3, w - 2 * head, 6, Hex(0xFF2020, 0.6 + 0.4 * strength));
    FillRect(cr, head, y - 2, w - 2 * head, 4, Hex(0xFF3030, 0.9));
    FillRect(cr, head, y - 1, w - 2 * head, 2, Hex(0xFFF4F0));
    for (double x : {0.0, w - head}) {
        FillRect(cr, x, 0, head, geo::kLaserH, Hex(0x2A2F38));
        FillRect(cr, x + 1, y - 1, head - 2, 2, Hex(0xFF6050, strength));
    }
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
