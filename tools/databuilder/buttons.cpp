// Menu buttons (frame 0 as it stands, frame 1 lit up), the two cursors and the logos.
#include <cmath>

#include "catalogue.h"
#include "scenery.h"

namespace databuilder {
namespace {

// A plaque with a gold rim; lit, it turns gold with dark writing and glows.
void Plaque(cairo_t* cr, double w, double h, const char* label, bool lit, double size = 0) {
    const double r = h * 0.28;
    if (lit) Glow(cr, w / 2, h / 2, w * 0.55, Hex(0xFFD36B, 0.35));
    FillRound(cr, 3, 4, w - 6, h - 6, r, Hex(0x000000, 0.45));
    RoundRect(cr, 2, 2, w - 6, h - 6, r);
    if (lit) {
        FillPathGradient(cr, 2, h - 4, Hex(0xFFE08A), Hex(0xE0A030));
    } else {
        FillPathGradient(cr, 2, h - 4, Hex(0x26305A), Hex(0x121834));
    }
    cairo_new_path(cr);
    StrokeRound(cr, 2, 2, w - 6, h - 6, r, 2.5, lit ? Hex(0xFFF4C8) : Hex(0xC9A24A));
    StrokeRound(cr, 6, 6, w - 14, h - 14, r * 0.7, 1,
                lit ? Hex(0x8C5A10, 0.5) : Hex(0xC9A24A, 0.35));
    TextStyle t;
    t.Size = size > 0 ? size : h * 0.56;
    t.Fill = lit ? Hex(0x2A1A04) : Hex(0xFFE9A8);
    t.Alignment = Align::Center;
    t.Shadow = !lit;
    Text(cr, label, w / 2 - 1, (h - 4) / 2 - t.Size * 0.62, t);
}

// The on/off switches of the options; the screen shows frame 1, so frame 1 is the clear one.
void Switch(cairo_t* cr, double w, double h, bool on, bool lit) {
    FillRound(cr, 3, 5, w - 6, h - 6, h / 2, Hex(0x000000, 0.45));
    FillRound(cr, 2, 2, w - 6, h - 6, (h - 6) / 2, lit ? Hex(0x1E2646) : Hex(0x161C34));
    StrokeRound(cr, 2, 2, w - 6, h - 6, (h - 6) / 2, 2.5, Hex(0xC9A24A));
    const double lampX = on ? w - h / 2 - 4 : h / 2 + 1;
    const Color lamp = on ? Hex(0x5AE07A) : Hex(0xE5484D);
    if (lit) Glow(cr, lampX, h / 2, h * 0.7, WithAlpha(lamp, 0.45));
    FillEllipse(cr, lampX, h / 2 - 1, h * 0.3, h * 0.3, lit ? lamp : Scale(lamp, 0.5));
    TextStyle t;
    t.Size = h * 0.5;
    t.Fill = Hex(0xFFE9A8);
    t.Alignment = Align::Center;
    Text(cr, on ? "On" : "Off", on ? (w - h) / 2 : (w + h) / 2 - 2, (h - 4) / 2 - t.Size * 0.62, t);
}

// The key cursor: a torch whose beam points right, its tip at the middle of the right edge.
// The game shrinks it (0.4 .. 0.7) and mirrors it to point left.
void Torch(cairo_t* cr) {
    cairo_pattern_t* beam = cairo_pattern_create_linear(60, 0, 200, 0);
    cairo_pattern_add_color_stop_rgba(beam, 0, 1, 0.93, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.86, 0.4, 0.25);
    cairo_move_to(cr, 62, 40);
    cairo_line_to(cr, 196, 26);
    cairo_curve_to(cr, 203, 40, 203, 60, 196, 74);
    cairo_line_to(cr, 62, 60);
    cairo_close_path(cr);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    // The pointer inside the light.
    cairo_move_to(cr, 150, 36);
    cairo_line_to(cr, 192, 50);
    cairo_line_to(cr, 150, 64);
    cairo_close_path(cr);
    Set(cr, Hex(0xFFF6D0));
    cairo_fill(cr);
    // The torch and the gloved hand that holds it.
    FillRound(cr, 4, 38, 52, 24, 6, Hex(0x3A3F4A));
    FillRound(cr, 50, 33, 14, 34, 4, Hex(0x5A6070));
    FillRect(cr, 61, 37, 4, 26, Hex(0xFFF1B0));
    for (int i = 0; i < 4; ++i) FillRound(cr, 14 + i * 9, 34, 9, 32, 4, Hex(0x2B2B30));
    FillRound(cr, 10, 46, 12, 14, 4, Hex(0x232327));
}

// Frame 1 of the cursor: more of the same beam, which the main menu stretches from the tip of
// frame 0 (x 196) to the button it points at, so the light always reaches its button.
void Beam(cairo_t* cr) {
    // It starts faint where it lies over the rounded tip of frame 0, so no seam shows there.
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, 200, 0);
    cairo_pattern_add_color_stop_rgba(beam, 0, 1, 0.86, 0.4, 0.12);
    cairo_pattern_add_color_stop_rgba(beam, 0.03, 1, 0.86, 0.4, 0.27);
    cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.9, 0.5, 0.4);
    cairo_move_to(cr, 0, 27);
    cairo_line_to(cr, 188, 22);
    cairo_curve_to(cr, 200, 40, 200, 60, 188, 78);
    cairo_line_to(cr, 0, 73);
    cairo_close_path(cr);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
}

// The mouse pointer of the exit promotion: drawn with its tip at the mouse position.
void Pointer(cairo_t* cr) {
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 1, 25);
    cairo_line_to(cr, 7, 19);
    cairo_line_to(cr, 11, 29);
    cairo_line_to(cr, 15, 27);
    cairo_line_to(cr, 11, 18);
    cairo_line_to(cr, 19, 18);
    cairo_close_path(cr);
    Set(cr, Hex(0xFFE9A8));
    cairo_fill_preserve(cr);
    Set(cr, Hex(0x1A1206));
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}

void Logo(cairo_t* cr) {
    // Bottom left of the menu, 200 x 55.
    FillEllipse(cr, 27, 27, 20, 20, Hex(0xF6F0D8));
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    FillEllipse(cr, 36, 20, 17, 17, Hex(0x000000));
    cairo_restore(cr);
    TextStyle t;
    t.Size = 36;
    t.Fill = kGold;
    t.Outline = 1.5;
    t.OutlineColor = Hex(0x3A2506);
    Text(cr, "QUORVEL", 52, 2, t);
    t.Size = 14;
    t.Outline = 0;
    t.Fill = Hex(0x9AA4C0);
    Text(cr, "a night in six houses", 54, 36, t);
}

void Badge(cairo_t* cr) {
    // Bottom right of the menu, 130 x 75: a shield with a crowbar and a key crossed.
    cairo_move_to(cr, 6, 8);
    cairo_line_to(cr, 46, 8);
    cairo_line_to(cr, 46, 42);
    cairo_curve_to(cr, 46, 60, 26, 70, 26, 70);
    cairo_curve_to(cr, 26, 70, 6, 60, 6, 42);
    cairo_close_path(cr);
    Set(cr, Hex(0x1C2444));
    cairo_fill_preserve(cr);
    Set(cr, Hex(0xC9A24A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Line(cr, 14, 18, 38, 54, 4, Hex(0xB8BEC8));
    Line(cr, 14, 18, 19, 14, 4, Hex(0xB8BEC8));
    Line(cr, 38, 18, 14, 54, 3, Hex(0xF2C94C));
    FillEllipse(cr, 38, 18, 5, 5, Hex(0xF2C94C));
    TextStyle t;
    t.Size = 24;
    t.Fill = kGold;
    Text(cr, "Night", 54, 10, t);
    t.Size = 16;
    t.Fill = Hex(0x9AA4C0);
    Text(cr, "edition 1.0", 55, 40, t);
}

struct ButtonSpec {
    const char* Name;
    const char* Label;
    int Width, Height;
};

}  // namespace

void AddButtons(std::vector<Art>& arts) {
    // Sizes follow where the game puts each button and where its key cursor points.
    const ButtonSpec buttons[] = {
        {"b_stgame", "Start the job", 260, 60},
        {"b_opt", "Options", 200, 60},
        {"b_hiscr", "High scores", 240, 60},
        {"b_help", "Help", 160, 60},
        {"b_visit", "More games", 260, 60},
        {"b_exit", "Exit", 160, 60},
        {"b_yes", "Yes", 130, 56},
        {"b_no", "No", 130, 56},
        {"b_apply", "Apply", 180, 60},
        {"b_cancel", "Cancel", 180, 60},
        {"b_back", "Back", 180, 60},
        {"b_next", "Next", 180, 60},
        {"b_prev", "Prev", 180, 60},
        {"b_clrhiscr", "Clear table", 220, 45},
        {"b_viewwhiscr", "Online scores", 300, 45},
    };
    for (const ButtonSpec& b : buttons) {
        arts.push_back({b.Name, b.Width, b.Height, 2, [b](cairo_t* cr, int f) {
                            Plaque(cr, b.Width, b.Height, b.Label, f == 1);
                        }});
    }
    // The switches stand at x 620 of the options panel, whose rim is at 776..780: drawn 132 px
    // wide in their 150 px tile they keep clear of it.
    for (bool on : {true, false}) {
        arts.push_back({on ? "b_on" : "b_off", 150, 70, 2,
                        [on](cairo_t* cr, int f) { Switch(cr, 132, 70, on, f == 1); }});
    }
    arts.push_back({"cursor", 200, 100, 2, [](cairo_t* cr, int f) {
                        if (f == 0) Torch(cr);
                        if (f == 1) Beam(cr);
                    }});
    Art pointer{"cursor_mouse", 24, 32, 1, [](cairo_t* cr, int) { Pointer(cr); }};
    pointer.Store = Storage::KeyedBitmap;
    arts.push_back(std::move(pointer));
    arts.push_back({"b_logo", 200, 55, 1, [](cairo_t* cr, int) { Logo(cr); }});
    arts.push_back({"logo_vekt", 130, 75, 1, [](cairo_t* cr, int) { Badge(cr); }});
}

}  // namespace databuilder
