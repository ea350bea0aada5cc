// The door clues: "lockplate" (a frame per key) and "guardlight" (a frame per place of the
// guard's shadow). Drawn to the sizes in rules/clues.h, where the game reads how to place them.
#include "clues.h"

#include <cmath>

#include "catalogue.h"
#include "rules/clues.h"

namespace databuilder {

void KeyBow(cairo_t* cr, int key, double cx, double cy, double r, Color c) {
    switch (key) {
        case 0:
            FillEllipse(cr, cx, cy, r, r, c);
            return;
        case 1:
            FillRect(cr, cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8, c);
            return;
        case 2:
            cairo_move_to(cr, cx, cy - r * 1.1);
            cairo_line_to(cr, cx + r * 1.1, cy + r * 0.9);
            cairo_line_to(cr, cx - r * 1.1, cy + r * 0.9);
            cairo_close_path(cr);
            Set(cr, c);
            cairo_fill(cr);
            return;
        default:
            for (int i = 0; i < 3; ++i)
                FillEllipse(cr, cx + r * 0.55 * std::cos(i * 2.1 - 1.57),
                            cy + r * 0.55 * std::sin(i * 2.1 - 1.57), r * 0.55, r * 0.55, c);
            return;
    }
}

void DrawLockPlate(cairo_t* cr, int key) {
    // A brass-rimmed plate in the key's colour: its bow's shape above the keyhole, so the plate
    // reads even where the colours do not.
    constexpr double w = rules::LockPlateW, h = rules::LockPlateH;
    const Color c = kKeyColors[key];
    FillRound(cr, 0.5, 0.5, w - 1, h - 1, 3, Hex(0x1A1410, 0.85));
    FillRound(cr, 1.5, 1.5, w - 3, h - 3, 2.5, c);
    FillRect(cr, 2.5, 2, w - 5, 1.5, Scale(c, 1.35));  // the light catches its top edge
    KeyBow(cr, key, w / 2, 6.5, 3, Hex(0x1A1410, 0.8));
    FillEllipse(cr, w / 2, 12.5, 2, 2, Hex(0x0A0806));
    cairo_move_to(cr, w / 2 - 1, 13);
    cairo_line_to(cr, w / 2 + 1, 13);
    cairo_line_to(cr, w / 2 + 1.8, 18.5);
    cairo_line_to(cr, w / 2 - 1.8, 18.5);
    cairo_close_path(cr);
    Set(cr, Hex(0x0A0806));
    cairo_fill(cr);
}

void DrawGuardLight(cairo_t* cr, int frame) {
    constexpr double w = rules::GuardLightW, h = rules::GuardLightH;
    constexpr double bottom = rules::GuardLightDoorBottom;
    constexpr double doorW = 46, left = (w - doorW) / 2 + 4, right = (w + doorW) / 2 - 4;
    const Color light = Hex(0xFFD36B);
    // A warm haze around the door's foot, and the light thrown on the floor, widening and
    // fading away from the door.
    Glow(cr, w / 2, bottom + 2, w / 2, WithAlpha(light, 0.35));
    const auto fan = [&] {
        cairo_move_to(cr, left, bottom);
        cairo_line_to(cr, right, bottom);
        cairo_line_to(cr, w - 2, h);
        cairo_line_to(cr, 2, h);
        cairo_close_path(cr);
    };
    fan();
    FillPathGradient(cr, bottom, h, WithAlpha(light, 0.8), WithAlpha(light, 0));
    cairo_new_path(cr);
    // The sliver of light in the gap under the door.
    FillRect(cr, left, bottom - 4, right - left, 4, Hex(0xFFE9A8));
    FillRect(cr, left, bottom - 2, right - left, 2, Hex(0xFFF8E0));
    // The guard's feet: across the gap and back, slowing at each end where he turns; his steps
    // open and close the gap between them.
    const double t = 0.5 - 0.5 * std::cos(2 * M_PI * frame / rules::GuardLightFrames);
    const double x = left + 8 + t * (right - left - 16);
    const double stride = frame % 4 < 2 ? 1 : 4;
    const Color dark = Hex(0x120C06, 0.95);
    FillRect(cr, x - stride / 2 - 6, bottom - 4, 6, 4, dark);
    FillRect(cr, x + stride / 2, bottom - 4, 6, 4, dark);
    // Their shadow, cast outward across the light on the floor, and only there.
    cairo_save(cr);
    fan();
    cairo_clip(cr);
    const double spread = (x - w / 2) / (w / 2) * 10;
    cairo_move_to(cr, x - 7, bottom);
    cairo_line_to(cr, x + 7, bottom);
    cairo_line_to(cr, x + 11 + spread, h);
    cairo_line_to(cr, x - 11 + spread, h);
    cairo_close_path(cr);
    FillPathGradient(cr, bottom, h, Hex(0x120C06, 0.85), Hex(0x120C06, 0));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void AddClues(std::vector<Art>& arts) {
    arts.push_back({"lockplate", rules::LockPlateW, rules::LockPlateH, 4, DrawLockPlate});
    arts.push_back({"guardlight", rules::GuardLightW, rules::GuardLightH, rules::GuardLightFrames,
                    DrawGuardLight});
}

}  // namespace databuilder
