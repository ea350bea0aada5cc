/*
 * Builds the exit promotion in the game directory's wdata folder. WritePromotion first copies
 * three text files byte for byte from `sources` (not a wdata subfolder of it), then renders eight
 * pictures and encodes each as PNG. Everything goes through the caller's writer, and the first
 * failed read or write returns false, leaving files already written in place. PromotionFiles lists
 * the same eleven paths, three text files and eight pictures, relative to the game directory.
 * Background and Button hold the drawing, and Picture pairs each file name with its size and
 * drawer for the render loop.
 */
#include "promo.h"

#include <fstream>
#include <iterator>
#include <string>

#include "art.h"
#include "catalogue.h"
#include "paint.h"

namespace databuilder {
namespace {

namespace fs = std::filesystem;

// Where config.ini puts the buttons (pixels of the 800x600 window).
constexpr int kLinkW = 260, kLinkH = 70, kExitW = 200, kExitH = 60;

// Fixed seeds (61 for the stars, 7 for the buildings) make every build draw the same picture.
void Background(cairo_t* cr) {
    NightSky(cr, 800, 600, Hex(0x070B1E), Hex(0x1F2B52), 260, 61);
    Glow(cr, 640, 120, 120, Hex(0xFFF4D0, 0.25));
    FillEllipse(cr, 640, 120, 46, 46, Hex(0xF4EFD8));
    FillEllipse(cr, 626, 108, 8, 7, Hex(0xE2DCC0));
    FillEllipse(cr, 652, 134, 6, 5, Hex(0xE2DCC0));
    // Rooftops along the bottom, a few windows still lit.
    Rng rng(7);
    // Starting at -20 and running past 820 lets the first and last buildings run off the edges.
    // Each step is the building's width (70..130) plus a gap of 4..14.
    double x = -20;
    while (x < 820) {
        const double w = rng.Uniform(70, 130), h = rng.Uniform(90, 170);
        FillRect(cr, x, 600 - h, w, h, Hex(0x0C1026));
        cairo_move_to(cr, x - 6, 600 - h);
        cairo_line_to(cr, x + w / 2, 600 - h - rng.Uniform(20, 45));
        cairo_line_to(cr, x + w + 6, 600 - h);
        Set(cr, Hex(0x0C1026));
        cairo_fill(cr);
        // Each building draws its own random numbers in turn, so changing one draw shifts every
        // building after it. For w = 100, columns start at x+12, x+42 and x+72, and x+102 fails
        // the test against x+80. Int(4) == 0 lights about one window in four.
        for (double wy = 600 - h + 20; wy < 590; wy += 34)
            for (double wx = x + 12; wx < x + w - 20; wx += 30)
                if (rng.Int(4) == 0) FillRect(cr, wx, wy, 12, 16, Hex(0xFFD36B, 0.85));
        x += w + rng.Uniform(4, 14);
    }
    TextStyle title;
    title.Size = 84;
    title.Fill = Hex(0xFFCC40);
    title.Alignment = Align::Center;
    title.Shadow = true;
    title.Outline = 2;
    title.OutlineColor = Hex(0x3A2506);
    Text(cr, "Thanks for playing Quorvel", 400, 60, title);
    // Copying the title keeps its centring and shadow; only the outline is dropped.
    TextStyle line = title;
    line.Size = 34;
    line.Outline = 0;
    line.Fill = Hex(0xE8E2CC);
    Text(cr, "Six houses, one night, and not a single alarm... almost.", 400, 170, line);
    // Save and restore keep the translation and scale off the drawing that follows.
    cairo_save(cr);
    cairo_translate(cr, 60, 250);
    cairo_scale(cr, 1.1, 1.1);
    DrawThiefWalking(cr, 2);
    cairo_restore(cr);
}

// `waiting` takes precedence over `hover` for the colours, though the glow follows `hover` alone.
// The 3-pixel inset keeps the 2.5-pixel rim inside the picture.
void Button(cairo_t* cr, int w, int h, const char* label, bool hover, bool waiting) {
    const Color face = waiting ? Hex(0x2A2F3D) : hover ? Hex(0xFFCC40) : Hex(0x1C2444);
    const Color ink = waiting ? Hex(0x6C7385) : hover ? Hex(0x2A1A04) : Hex(0xFFE9A8);
    if (hover) Glow(cr, w / 2.0, h / 2.0, w * 0.6, Hex(0xFFD36B, 0.35));
    FillRound(cr, 3, 3, w - 6, h - 6, 12, face);
    StrokeRound(cr, 3, 3, w - 6, h - 6, 12, 2.5, waiting ? Hex(0x4A5166) : Hex(0xE8C252));
    TextStyle style;
    style.Size = h * 0.55;
    style.Fill = ink;
    style.Alignment = Align::Center;
    // The label's top sits at (h - 1.2 size) / 2, which centres a line box 1.2 em high. For h =
    // 70, size 38.5 gives y 11.9. While waiting, the label centres in the width left of the ring:
    // for w = 200 that is x 80, with the ring at x 170.
    const double cx = waiting ? (w - 40) / 2.0 : w / 2.0;
    Text(cr, label, cx, (h - style.Size * 1.2) / 2.0, style);
    if (waiting) {
        // The game draws the seconds left in this ring.
        FillEllipse(cr, w - 30, h / 2.0, 19, 19, Hex(0x151925));
        // The ring gets a 2-pixel yellow outline over the dark disc.
        cairo_arc(cr, w - 30, h / 2.0, 19, 0, 2 * M_PI);
        Set(cr, Hex(0xFFD666));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The drawers take a frame number, which these single-frame pictures ignore.
struct Picture {
    const char* file;
    int w, h;
    FrameDrawer draw;
};

}  // namespace

std::vector<fs::path> PromotionFiles() {
    return {"wdata/config.ini",     "wdata/scores.url",     "wdata/more.url",
            "wdata/back.png",       "wdata/scores.png",     "wdata/scores_hover.png",
            "wdata/more.png",       "wdata/more_hover.png", "wdata/exit.png",
            "wdata/exit_hover.png", "wdata/exit_wait.png"};
}

// On a failed open, read or write, returns false straight away.
bool WritePromotion(const fs::path& game, const fs::path& sources, const FileWriter& write) {
    for (const char* text : {"config.ini", "scores.url", "more.url"}) {
        std::ifstream in(sources / text, std::ios::binary);
        if (!in) return false;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        if (!write(game / "wdata" / text, bytes)) return false;
    }
    const Picture pictures[] = {
        {"back.png", 800, 600, [](cairo_t* cr, int) { Background(cr); }},
        {"scores.png", kLinkW, kLinkH,
         [](cairo_t* cr, int) { Button(cr, kLinkW, kLinkH, "Online high scores", false, false); }},
        {"scores_hover.png", kLinkW, kLinkH,
         [](cairo_t* cr, int) { Button(cr, kLinkW, kLinkH, "Online high scores", true, false); }},
        {"more.png", kLinkW, kLinkH,
         [](cairo_t* cr, int) { Button(cr, kLinkW, kLinkH, "More games", false, false); }},
        {"more_hover.png", kLinkW, kLinkH,
         [](cairo_t* cr, int) { Button(cr, kLinkW, kLinkH, "More games", true, false); }},
        {"exit.png", kExitW, kExitH,
         [](cairo_t* cr, int) { Button(cr, kExitW, kExitH, "Exit", false, false); }},
        {"exit_hover.png", kExitW, kExitH,
         [](cairo_t* cr, int) { Button(cr, kExitW, kExitH, "Exit", true, false); }},
        {"exit_wait.png", kExitW, kExitH,
         [](cairo_t* cr, int) { Button(cr, kExitW, kExitH, "Exit", false, true); }},
    };
    for (const Picture& p : pictures) {
        // Each picture renders as a single frame at its button or window size.
        const Art art{p.file, p.w, p.h, 1, p.draw};
        if (!write(game / "wdata" / p.file, platform::EncodePng(Render(art)))) return false;
    }
    return true;
}

}  // namespace databuilder
