#include "icons.h"

#include <string>

#include "art.h"
#include "catalogue.h"
#include "scenery.h"

namespace databuilder {

namespace {

// On a 512-pixel board: the title's night, the moon, a roof with lit windows and the thief on its
// ridge. Below 48 pixels the thief would be a smudge, so the small icons keep the house and a big
// lit window, which still read as the game's night at a glance.
void DrawIcon(cairo_t* cr, int size) {
    const double k = size / 512.0;
    cairo_scale(cr, k, k);
    const bool small = size < 48;
    const double corner = small ? 60 : 80;
    RoundRect(cr, 16, 16, 480, 480, corner);
    cairo_clip(cr);
    NightSky(cr, 512, 512, kNight, kNightLow, small ? 0 : 60, 7);
    Moon(cr, small ? 360 : 380, small ? 150 : 128, small ? 90 : 62);

    const Color roof = Hex(0x080A1A);
    cairo_move_to(cr, 40, 330);
    cairo_line_to(cr, 110, 250);
    cairo_line_to(cr, 402, 250);
    cairo_line_to(cr, 472, 330);
    cairo_close_path(cr);
    Set(cr, roof);
    cairo_fill(cr);
    FillRect(cr, 70, 326, 372, 200, roof);
    FillRect(cr, 330, 206, 34, 60, roof);  // chimney
    if (small) {
        FillRect(cr, 196, 350, 120, 110, kWindow);
        FillRect(cr, 250, 350, 12, 110, roof);
        FillRect(cr, 196, 398, 120, 12, roof);
        return;
    }
    for (const double x : {110.0, 330.0}) FillRect(cr, x, 370, 60, 80, WithAlpha(kWindow, 0.85));
    Glow(cr, 230, 160, 170, Hex(0xFFCC40, 0.15));
    // The thief stands on the ridge, his tile's feet at 115 pixels.
    constexpr double kThief = 1.75;
    cairo_save(cr);
    cairo_translate(cr, 230 - 35 * kThief, 252 - 115 * kThief);
    cairo_scale(cr, kThief, kThief);
    DrawThiefStanding(cr);
    cairo_restore(cr);
    StrokeRound(cr, 16, 16, 480, 480, corner, 10, WithAlpha(kGold, 0.7));
}

}  // namespace

bool WriteIcons(const std::filesystem::path& dir, const char* name, const FileWriter& write) {
    for (const int size : kIconSizes) {
        Art art;
        art.Name = name;
        art.TileWidth = art.TileHeight = size;
        art.Draw = [size](cairo_t* cr, int) { DrawIcon(cr, size); };
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!write(dir / "hicolor" / folder / "apps" / (std::string(name) + ".png"),
                   platform::EncodePng(Render(art))))
            return false;
    }
    return true;
}

}  // namespace databuilder
