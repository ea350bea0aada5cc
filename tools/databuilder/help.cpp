// The three help pages (696 x 408 at (52, 0); the Back, Prev and Next buttons and the key cursor
// take the window below y 410) and the quick help card of the first house (410 x 380 at
// (195, 110)). They teach with the game's own pictures.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "clues.h"
#include "geometry.h"
#include "rules/clues.h"
#include "scenery.h"

namespace databuilder {
namespace {

constexpr int kPageW = 696, kPageH = 408;

// Draws `draw` scaled by `s` with its top-left corner at (x, y).
void At(cairo_t* cr, double x, double y, double s, const std::function<void()>& draw) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    draw();
    cairo_restore(cr);
}

void Say(cairo_t* cr, const char* text, double x, double y, double width, double size = 21) {
    TextStyle t;
    t.Size = size;
    t.Fill = kCream;
    t.Wrap = width;
    Text(cr, text, x, y, t);
}

void Heading(cairo_t* cr, const char* text, double x, double y) {
    TextStyle t;
    t.Size = 25;
    t.Fill = kGold;
    Text(cr, text, x, y, t);
}

void Page(cairo_t* cr, const char* title, int number) {
    DarkPanel(cr, 0, 0, kPageW, kPageH);
    Title(cr, title, kPageW / 2.0, 8, 46);
    TextStyle n;
    n.Size = 18;
    n.Fill = Hex(0x8A94B0);
    n.Alignment = Align::Right;
    Text(cr, std::to_string(number) + " / 3", kPageW - 24, 18, n);
}

struct ControlRow {
    std::vector<const char*> keys;
    const char* what;
};

// The keyboard's controls, and the same on a gamepad (the game shows that page while one is
// plugged in; its buttons are those of src/app/pad_keys.cpp).
const std::vector<ControlRow> kKeyboard = {
    {{"<", ">"}, "walk"},
    {{"Ctrl"}, "open a door, go through it, ride a lift"},
    {{"Space"}, "take keys, loot and bonuses; crack the safe"},
    {{"^", "v"}, "climb the stairs up or down"},
    {{"P", "F1"}, "pause"},
    {{"Esc"}, "leave the game"},
};
const std::vector<ControlRow> kPad = {
    {{"<", ">"}, "walk: the D-pad or the left stick"},
    {{"X", "B"}, "open a door, go through it, ride a lift"},
    {{"A"}, "take keys, loot and bonuses; crack the safe"},
    {{"^", "v"}, "climb the stairs up or down"},
    {{"Start"}, "pause (Y too)"},
    {{"Back"}, "leave the game"},
    {{"A", "B"}, "in menus: choose, go back"},
};

void Controls(cairo_t* cr, const std::vector<ControlRow>& rows, double x, double y, double gap) {
    for (const ControlRow& r : rows) {
        double kx = x;
        for (const char* k : r.keys) {
            const double w = std::string_view(k).size() > 2 ? 64 : 38;
            KeyCap(cr, kx, y, w, k);
            kx += w + 6;
        }
        Say(cr, r.what, x + 100, y + 4, 230);
        y += gap;
    }
}

// The panel's clock face with a time written on it, as the game writes it.
void ClockFace(cairo_t* cr, double x, double y, double w, double h, const char* time, Color ink) {
    FillRound(cr, x, y, w, h, 10, Hex(0x5A4A2A));
    FillRound(cr, x + 3, y + 3, w - 6, h - 6, 8, Hex(0xE8E2CC));
    TextStyle clock;
    clock.Size = h * 0.65;
    clock.Fill = ink;
    clock.Alignment = Align::Center;
    Text(cr, time, x + w / 2, y + 4, clock);
}

// A topic's cell on a page, and the frame of its picture.
constexpr double kCellW = 336, kCellH = 108, kPicW = 92, kPicH = 96;

// A closed door of the first house, `s` times its size, its top-left corner at (x, y).
void ClosedDoor(cairo_t* cr, double x, double y, double s) {
    At(cr, x, y, s, [&] { DrawDoor(cr, 1, 0); });
}

// A locked door with the game's lock plate in its key's colour (drawn larger than the door, as
// the eye finds it); the thief beside it thinks of that key.
void LockedDoor(cairo_t* cr) {
    const double s = 0.55, doorH = geo::DoorHeight(1) * s, plate = 0.9;
    ClosedDoor(cr, 52, 96 - doorH, s);
    const double px = 52 + geo::kDoorW * s / 2, py = 96 - doorH * 0.5;
    At(cr, px - rules::LockPlateW * plate / 2, py - rules::LockPlateH * plate / 2, plate,
       [&] { DrawLockPlate(cr, 1); });
    At(cr, 4, 30, 0.56, [&] { DrawThiefStanding(cr); });
    // His thought: the red key.
    FillEllipse(cr, 26, 16, 20, 14, Hex(0xFFFFFF, 0.92));
    FillEllipse(cr, 18, 34, 4, 3, Hex(0xFFFFFF, 0.92));
    FillEllipse(cr, 15, 41, 2.5, 2, Hex(0xFFFFFF, 0.92));
    At(cr, 19, 4, 0.8, [&] {
        cairo_translate(cr, geo::kKeyW, 0);
        cairo_rotate(cr, 1.5708);
        DrawKey(cr, 1);
    });
}

// A closed door in a dark hall with light under it and a guard's shadow passing in that light.
void GuardedDoor(cairo_t* cr) {
    const double s = 0.66, doorH = geo::DoorHeight(1) * s, w = geo::kDoorW * s;
    const double x = (kPicW - w) / 2, floor = kPicH - 8;
    cairo_save(cr);
    RoundRect(cr, 0, 0, kPicW, kPicH, 8);
    cairo_clip(cr);
    FillRect(cr, 0, 0, kPicW, kPicH, Hex(0x161A2A));
    FillRect(cr, 0, floor, kPicW, kPicH - floor, Hex(0x2A2418));
    ClosedDoor(cr, x, floor - doorH, s);
    Glow(cr, x + w / 2, floor + 1, 34, Hex(0xFFD36B, 0.3));
    // The game's light under the door, his feet in it on their way across.
    At(cr, x + w / 2 - rules::GuardLightW * s / 2, floor - rules::GuardLightDoorBottom * s, s,
       [&] { DrawGuardLight(cr, rules::GuardLightFrames / 3); });
    TextStyle t;
    t.Size = 13;
    t.Fill = Hex(0xFFE08A);
    t.Alignment = Align::Center;
    Text(cr, "<    >", x + w * 0.54, floor - 20, t);  // it moves to and fro
    cairo_restore(cr);
    StrokeRound(cr, 0, 0, kPicW, kPicH, 8, 2, Hex(0xC9A24A));
}

// A lit room seen through a small frame, behind a picture of the game.
void Vignette(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    RoundRect(cr, x, y, w, h, 8);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2 - 100 * h / 120, y - 60 * h / 120);
    cairo_scale(cr, h / 120, h / 120);
    DrawRoom(cr, 1, 2);
    cairo_restore(cr);
    StrokeRound(cr, x, y, w, h, 8, 2, Hex(0xC9A24A));
}

// One topic of a page: a picture in its frame, a heading and a few words.
void Topic(cairo_t* cr, int column, int row, const char* heading, const char* text,
           const std::function<void()>& picture, bool framed = true) {
    const double x = 22 + column * kCellW, y = 64 + row * kCellH;
    if (framed) Vignette(cr, x, y, kPicW, kPicH);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    picture();
    cairo_restore(cr);
    Heading(cr, heading, x + kPicW + 12, y - 4);
    Say(cr, text, x + kPicW + 12, y + 24, kCellW - kPicW - 24, 19);
}

void HowToPlay(cairo_t* cr, bool pad) {
    Page(cr, "How to play", 1);
    Say(cr,
        "Slip into six houses, one after another. In each, find the safe and crack it before "
        "the clock runs out. Take whatever you find on the way.",
        30, 64, 300, 21);
    TextStyle sign;
    sign.Size = 17;
    sign.Fill = Hex(0x9AA4C0);
    sign.Wrap = 300;
    Text(cr, "At the end, sign your score: up to ten Latin or Cyrillic letters, digits or signs.",
         30, 134, sign);
    // The thief in the one lit room, and what that means.
    Vignette(cr, 26, 176, 128, 150);
    At(cr, 62, 196, 1.08, [&] { DrawThiefStanding(cr); });
    Say(cr, "Only the room you are in is lit.", 16, 334, 170, 18);
    // The clock he is racing, and what it is for.
    ClockFace(cr, 186, 206, 120, 50, "5:00", Hex(0x323232));
    Say(cr, "The clock: crack the safe before it runs out.", 180, 266, 140, 18);
    if (pad)
        Controls(cr, kPad, 350, 64, 47);
    else
        Controls(cr, kKeyboard, 350, 72, 52);
}

void AroundTheHouse(cairo_t* cr) {
    Page(cr, "Around the house", 2);
    Topic(cr, 0, 0, "Doors", "Face a door and press Ctrl to open it, Ctrl again to walk through.",
          [&] {
              At(cr, 14, 18, 0.55, [&] { DrawDoor(cr, 2, 0); });
              At(cr, 50, 18, 0.55, [&] { DrawDoor(cr, 2, 1); });
          });
    Topic(cr, 1, 0, "Keys", "They hang on key boards: Space takes one. Keys stay with you.",
          [&] { At(cr, 8, 14, 1.0, [&] { DrawKeysBoardWithKeys(cr); }); });
    Topic(cr, 0, 1, "Locked doors",
          "The lock plate shows the colour of the key it wants; without it you think of that key.",
          [&] { LockedDoor(cr); });
    Topic(cr, 1, 1, "Stairs and lifts",
          "Up or Down in front of stairs. Ctrl in a lift's doorway rides to another floor.", [&] {
              At(cr, 2, 4, 0.4, [&] { DrawStairs(cr, 0); });
              At(cr, 46, 10, 0.4, [&] { DrawLift(cr, 1, 3); });
          });
    static const char* const kValues[] = {"10", "30", "70", "100"};
    const double y = 72 + 2 * kCellH;
    Heading(cr, "Loot", 22, y - 4);
    for (int m = 0; m < 4; ++m) {
        At(cr, 22 + m * 64, y + 26, 0.8, [&] { DrawMoney(cr, m); });
        TextStyle v;
        v.Size = 20;
        v.Fill = kGold;
        v.Alignment = Align::Center;
        Text(cr, kValues[m], 22 + m * 64 + 24, y + 84, v);
    }
    Heading(cr, "Bonuses", 22 + kCellW, y - 4);
    At(cr, 22 + kCellW, y + 24, 0.85, [&] { DrawPrizeTime(cr, 0); });
    Say(cr, "a minute more", 22 + kCellW + 58, y + 36, 90, 19);
    At(cr, 22 + kCellW + 150, y + 20, 0.72, [&] { DrawPrizeLife(cr, 0); });
    Say(cr, "a life more", 22 + kCellW + 210, y + 36, 90, 19);
}

void Dangers(cairo_t* cr) {
    Page(cr, "Dangers", 3);
    Topic(
        cr, 0, 0, "Guards",
        "Light under a closed door, a shadow in it: a guard watches that door. Go in by it and "
        "he shoots; the stairs he never watches.",
        [&] { GuardedDoor(cr); }, false);
    Topic(cr, 1, 0, "Lasers", "Beams sweep up and down. Pass under one only while it is high.",
          [&] {
              At(cr, 6, 16, 1, [&] { DrawSiren(cr, 0, true); });
              At(cr, 10, 50, 0.72, [&] { DrawLaser(cr, 0); });
              At(cr, 8, 20, 0.8, [&] { DrawThiefWalking(cr, 2); });
          });
    Topic(
        cr, 0, 1, "The clock",
        "When it runs out the police come. It turns red for the last ten seconds.",
        [&] { ClockFace(cr, 0, 26, 92, 46, "0:10", Hex(0xFF1414)); }, false);
    Topic(cr, 1, 1, "The safe",
          "Space cracks it and ends the house: 1000 points per house number, 5 for every second "
          "left.",
          [&] { At(cr, 22, -4, 0.7, [&] { DrawSafe(cr); }); });
    Topic(cr, 0, 2, "Cats", "They only watch. Mind the lasers instead.",
          [&] { At(cr, 14, 4, 0.86, [&] { DrawCat(cr, 0); }); });
    Topic(
        cr, 1, 2, "Lives",
        "Three for the whole night. Lose one and the house starts again from its door.",
        [&] {
            for (int i = 0; i < 3; ++i) At(cr, 6 + i * 28, 34, 1, [&] { DrawHeart(cr, 0); });
        },
        false);
}

void QuickHelp(cairo_t* cr) {
    PaperCard(cr, 0, 0, 410, 380, "Quick help");
    TextStyle t;
    t.Size = 22;
    t.Fill = kInk;
    const struct {
        std::vector<const char*> keys;
        const char* what;
    } rows[] = {
        {{"<", ">"}, "walk"},
        {{"Ctrl"}, "doors and lifts"},
        {{"Space"}, "take, crack the safe"},
        {{"^", "v"}, "stairs"},
        {{"P"}, "pause"},
    };
    double y = 78;
    for (const auto& r : rows) {
        double kx = 44;
        for (const char* k : r.keys) {
            const double w = std::string_view(k).size() > 2 ? 64 : 38;
            KeyCap(cr, kx, y, w, k);
            kx += w + 6;
        }
        Text(cr, r.what, 150, y + 4, t);
        y += 44;
    }
    t.Alignment = Align::Center;
    t.Size = 24;
    Text(cr, "Find the safe and crack it!", 203, 300, t);
    t.Size = 18;
    t.Fill = Hex(0x7A6A54);
    Text(cr, "press any key", 203, 334, t);
}

}  // namespace

void AddHelp(std::vector<Art>& arts) {
    arts.push_back({"scr_help", kPageW, kPageH, 1, [](cairo_t* cr, int) { HowToPlay(cr, false); }});
    arts.push_back(
        {"scr_help_pad", kPageW, kPageH, 1, [](cairo_t* cr, int) { HowToPlay(cr, true); }});
    arts.push_back({"scr_help2", kPageW, kPageH, 1, [](cairo_t* cr, int) { AroundTheHouse(cr); }});
    arts.push_back({"scr_help3", kPageW, kPageH, 1, [](cairo_t* cr, int) { Dangers(cr); }});
    arts.push_back({"scr_fasthelp", 410, 380, 1, [](cairo_t* cr, int) { QuickHelp(cr); }});
}

}  // namespace databuilder
