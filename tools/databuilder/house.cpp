// The houses: room walls, doors, back-door overlays, surroundings, stairs and lifts. Each of
// the six houses has a look of its own (wallpaper, floor, facade, doors); rooms are seen cut
// open from the front, with the back wall, a receding floor and the cut walls around them.
#include <array>
#include <cmath>
#include <string>

#include "catalogue.h"
#include "geometry.h"
#include "paint.h"

namespace databuilder {
namespace {

using geo::kRoom;

enum class Paper { Stripes, Brick, Panelling, Stone, Damask, Lattice };
enum class Boards { Planks, Parquet, Tiles, Carpet };

struct Look {
    Color Wall, Pattern, Trim;
    Paper Kind;
    Color FloorA, FloorB;
    Boards Floor;
    Color Facade, Mortar;  // the outer walls, cut open
    Color Door, DoorTrim;
    Color Sky, Haze;  // the night around the house, as blue as the night in its windows
};

// 1 the shop, 2 the pawnshop, 3 the bank, 4 the museum, 5 the jeweller's, 6 the casino: each
// papered, panelled or built to its trade.
const std::array<Look, 6> kLooks = {{
    {Hex(0xD6CDA4), Hex(0x5E8A5A), Hex(0x3E5A3A), Paper::Stripes, Hex(0xC8C0B0), Hex(0x3A3A40),
     Boards::Tiles, Hex(0x8A3B2A), Hex(0x5C2418), Hex(0x7A4A26), Hex(0x4A2C14), Hex(0x0C1430),
     Hex(0x2A3A6A)},
    {Hex(0x6A4634), Hex(0xA89C84), Hex(0x3A2A1E), Paper::Brick, Hex(0x7A5A3A), Hex(0x4A3422),
     Boards::Planks, Hex(0x7C7F86), Hex(0x4E5158), Hex(0xECE6D8), Hex(0xB8B0A0), Hex(0x0B1230),
     Hex(0x28366A)},
    {Hex(0x5A3420), Hex(0x7A4A2C), Hex(0x2A1A10), Paper::Panelling, Hex(0x9C6A3C), Hex(0x6C4A2B),
     Boards::Parquet, Hex(0xC9B58E), Hex(0x8E7C5C), Hex(0x2B3A40), Hex(0xD8B45A), Hex(0x0A1128),
     Hex(0x2C3C70)},
    {Hex(0xC8BEA8), Hex(0x8E8674), Hex(0x8A8270), Paper::Stone, Hex(0xD8D2C4), Hex(0x6A6458),
     Boards::Tiles, Hex(0x4E2A22), Hex(0x2A1410), Hex(0x3E2414), Hex(0xC09A50), Hex(0x0D1532),
     Hex(0x303F70)},
    {Hex(0x1E3448), Hex(0xC9A24A), Hex(0x14141A), Paper::Damask, Hex(0x2A2E52), Hex(0x8A8AB8),
     Boards::Carpet, Hex(0xD6D6D0), Hex(0xA0A09A), Hex(0x8C939E), Hex(0x3A3E46), Hex(0x0A1230),
     Hex(0x24386A)},
    {Hex(0x5A0E1E), Hex(0xD9B24A), Hex(0x2A0A10), Paper::Lattice, Hex(0x6A1020), Hex(0xD9B24A),
     Boards::Carpet, Hex(0xD2B47C), Hex(0x9C8050), Hex(0x5A1E2A), Hex(0xE0BE60), Hex(0x0C1234),
     Hex(0x2E3A72)},
}};

const Look& LookOf(int level) { return kLooks[level - 1]; }

// A wall cut open: its section, hatched, with lit edges.
void CutWall(cairo_t* cr, double x, double y, double w, double h, Color base) {
    FillRect(cr, x, y, w, h, base);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (double d = -h; d < w + h; d += 5)
        Line(cr, x + d, y + h, x + d + h, y, 0.8, Scale(base, 0.7));
    cairo_restore(cr);
    FillRect(cr, x, y, w, 1, Scale(base, 1.35));
}

void Bricks(cairo_t* cr, double x, double y, double w, double h, Color brick, Color mortar) {
    FillRect(cr, x, y, w, h, mortar);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Rng rng(static_cast<uint32_t>(x * 7 + y * 13 + brick.R * 100));
    int row = 0;
    for (double by = y; by < y + h; by += 8, ++row) {
        for (double bx = x - (row % 2) * 9; bx < x + w; bx += 18) {
            FillRect(cr, bx + 0.5, by + 0.5, 17, 7, Scale(brick, rng.Uniform(0.85, 1.1)));
        }
    }
    cairo_restore(cr);
}

void Wallpaper(cairo_t* cr, const Look& k, double x, double y, double w, double h) {
    FillRect(cr, x, y, w, h, k.Wall);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Nothing bright runs straight across a wall, where a laser's beam would be looked for.
    switch (k.Kind) {
        case Paper::Stripes:  // the shop: broad green stripes with a fine line between
            for (double sx = x; sx < x + w; sx += 20) FillRect(cr, sx, y, 9, h, k.Pattern);
            for (double sx = x + 14; sx < x + w; sx += 20)
                FillRect(cr, sx, y, 1, h, WithAlpha(k.Pattern, 0.7));
            break;
        case Paper::Brick: {  // the pawnshop: bare brick, a little old plaster still clinging
            Bricks(cr, x, y, w, h, k.Wall, Scale(k.Wall, 0.55));
            Rng rng(31);
            const double patches[][2] = {{0.22, 0.2}, {0.7, 0.62}};
            for (const auto& at : patches) {
                const double px = x + w * at[0], py = y + h * at[1];
                cairo_move_to(cr, px + 16, py);
                for (int j = 1; j <= 8; ++j) {
                    const double a = j * 2 * M_PI / 8, r = rng.Uniform(9, 16);
                    cairo_line_to(cr, px + r * 1.5 * std::cos(a), py + r * std::sin(a));
                }
                cairo_close_path(cr);
                Set(cr, k.Pattern);
                cairo_fill_preserve(cr);
                Set(cr, Scale(k.Pattern, 0.6));
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 3; ++i) {  // water stains
                const double sx = x + rng.Uniform(0, w);
                VGradient(cr, sx, y, rng.Uniform(8, 16), rng.Uniform(30, 70), Hex(0x2A2418, 0.35),
                          Hex(0x2A2418, 0));
            }
            break;
        }
        case Paper::Panelling:  // the bank: tall raised panels of dark wood, floor to ceiling
            for (double sx = x; sx < x + w; sx += 40) {
                FillRect(cr, sx, y, 6, h, Scale(k.Wall, 0.75));
                FillRect(cr, sx + 11, y + 8, 24, h - 16, k.Pattern);
                FillRect(cr, sx + 11, y + 8, 24, 1.5, Scale(k.Pattern, 1.3));
                FillRect(cr, sx + 11, y + 8, 1.5, h - 16, Scale(k.Pattern, 1.25));
                FillRect(cr, sx + 33.5, y + 8, 1.5, h - 16, Scale(k.Wall, 0.6));
                for (double gy = y + 14; gy < y + h - 12; gy += 9)
                    Line(cr, sx + 16 + std::fmod(gy, 7), gy, sx + 30, gy + 4, 0.5,
                         WithAlpha(Scale(k.Pattern, 0.7), 0.6));
            }
            break;
        case Paper::Stone: {  // the museum: dressed stone blocks
            Rng rng(41);
            int row = 0;
            for (double sy = y; sy < y + h; sy += 22, ++row) {
                for (double sx = x - (row % 2) * 22; sx < x + w; sx += 44) {
                    FillRect(cr, sx + 1, sy + 1, 42, 20, Scale(k.Wall, rng.Uniform(0.9, 1.06)));
                    FillRect(cr, sx + 1, sy + 1, 42, 1, Scale(k.Wall, 1.15));
                }
                FillRect(cr, x, sy, w, 1, WithAlpha(k.Pattern, 0.8));
            }
            break;
        }
        case Paper::Damask:  // the jeweller's: gold damask on deep blue
            for (double sy = y + 12; sy < y + h; sy += 30)
                for (double sx = x + ((int(sy) / 30) % 2) * 15 + 8; sx < x + w; sx += 30) {
                    cairo_save(cr);
                    cairo_translate(cr, sx, sy);
                    Ellipse(cr, 0, -6, 3, 6);
                    Ellipse(cr, 0, 7, 2, 4);
                    for (int side : {-1, 1}) {
                        cairo_move_to(cr, 0, 2);
                        cairo_curve_to(cr, side * 4, -4, side * 10, -2, side * 8, 4);
                        cairo_curve_to(cr, side * 6, 8, side * 3, 4, 0, 2);
                    }
                    Set(cr, WithAlpha(k.Pattern, 0.5));
                    cairo_fill(cr);
                    cairo_restore(cr);
                }
            break;
        case Paper::Lattice:  // the casino: a gold lattice on wine red, a stud at each crossing
            for (double d = -h; d < w + h; d += 24) {
                Line(cr, x + d, y, x + d + h, y + h, 1, WithAlpha(k.Pattern, 0.45));
                Line(cr, x + d, y + h, x + d + h, y, 1, WithAlpha(k.Pattern, 0.45));
            }
            for (double sy = y; sy < y + h + 12; sy += 12)
                for (double sx = x + ((int(sy - y) / 12) % 2) * 12; sx < x + w + 12; sx += 24)
                    FillEllipse(cr, sx, sy, 1.6, 1.6, WithAlpha(k.Pattern, 0.8));
            break;
    }
    cairo_restore(cr);
}

void Floor(cairo_t* cr, const Look& k, double x, double y, double w, double h) {
    VGradient(cr, x, y, w, h, Scale(k.FloorA, 0.8), k.FloorA);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const double vx = x + w / 2, vy = y - 260;  // where the boards meet, far behind the wall
    auto back = [&](double fx) { return vx + (fx - vx) * (y - vy) / (y + h - vy); };
    switch (k.Floor) {
        case Boards::Planks:
            for (double fx = x - 60; fx < x + w + 60; fx += 14)
                Line(cr, fx, y + h, back(fx), y, 1, WithAlpha(k.FloorB, 0.9));
            for (double t = 0.15; t < 1; t += 0.22) {
                const double ly = y + h * t * t;
                Line(cr, x, ly, x + w, ly, 0.6, WithAlpha(k.FloorB, 0.5));
            }
            break;
        case Boards::Parquet:
            for (double fx = x - 60; fx < x + w + 60; fx += 12)
                Line(cr, fx, y + h, back(fx), y, 1, WithAlpha(k.FloorB, 0.9));
            for (double t = 0.1; t < 1; t += 0.16) {
                const double ly = y + h * t;
                for (double fx = x; fx < x + w; fx += 24)
                    Line(cr, fx + (int(t * 10) % 2) * 12, ly, fx + 12 + (int(t * 10) % 2) * 12, ly,
                         0.8, WithAlpha(k.FloorB, 0.8));
            }
            break;
        case Boards::Carpet:
            // A figured carpet: rows of small motifs, closer together toward the wall.
            for (double t = 0.08; t < 1; t += 0.14) {
                const double ly = y + h * t * t * 0.6 + h * t * 0.4;
                const double r = 1 + 1.6 * t;
                for (double fx = x - 60; fx < x + w + 60; fx += 16)
                    FillEllipse(cr, back(fx) + (fx - back(fx)) * (ly - y) / h, ly, r * 1.6, r * 0.7,
                                WithAlpha(k.FloorB, 0.6));
            }
            break;
        case Boards::Tiles: {
            const double rows[] = {0, 0.14, 0.32, 0.54, 0.78, 1.0};
            for (int r = 0; r < 5; ++r) {
                const double y0 = y + h * rows[r], y1 = y + h * rows[r + 1];
                for (int c = -6; c < 12; ++c) {
                    if ((r + c) % 2 != 0) continue;
                    auto at = [&](double fx, double fy) {
                        return vx + (fx - vx) * (fy - vy) / (y + h - vy);
                    };
                    const double fx0 = x + c * 22, fx1 = fx0 + 22;
                    cairo_move_to(cr, at(fx0, y0), y0);
                    cairo_line_to(cr, at(fx1, y0), y0);
                    cairo_line_to(cr, at(fx1, y1), y1);
                    cairo_line_to(cr, at(fx0, y1), y1);
                    cairo_close_path(cr);
                    Set(cr, WithAlpha(k.FloorB, 0.85));
                    cairo_fill(cr);
                }
            }
            break;
        }
    }
    cairo_restore(cr);
    // A sheen where the lamp falls, and the shadow along the wall.
    VGradient(cr, x, y, w, 8, Hex(0x000000, 0.35), Hex(0x000000, 0));
}

void Interior(cairo_t* cr, const Look& k) {
    Wallpaper(cr, k, 0, geo::kCeilingBottom, kRoom, geo::kBackWallBottom - geo::kCeilingBottom);
    // Cornice and skirting board.
    FillRect(cr, 0, geo::kCeilingBottom, kRoom, 5, k.Trim);
    FillRect(cr, 0, geo::kCeilingBottom + 5, kRoom, 1, Scale(k.Trim, 0.6));
    FillRect(cr, 0, geo::kBackWallBottom - 8, kRoom, 8, k.Trim);
    FillRect(cr, 0, geo::kBackWallBottom - 8, kRoom, 1, Scale(k.Trim, 1.4));
    Floor(cr, k, 0, geo::kBackWallBottom, kRoom, geo::kFloorFront - geo::kBackWallBottom);
    // The room's own lamp: warm light from the ceiling, darker corners.
    Glow(cr, kRoom / 2.0, 20, 150, Hex(0xFFE2A0, 0.28));
    cairo_pattern_t* shade = cairo_pattern_create_radial(100, 100, 60, 100, 100, 150);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.35);
    cairo_rectangle(cr, 0, 0, kRoom, kRoom);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// The cut walls around a room: ceiling, floor slab and the two side walls.
void Frame(cairo_t* cr, const Look& k) {
    const Color section = Hex(0x34343E);
    CutWall(cr, 0, 0, kRoom, geo::kCeilingBottom, section);
    CutWall(cr, 0, geo::kFloorFront, kRoom, kRoom - geo::kFloorFront, section);
    FillRect(cr, 0, geo::kFloorFront, kRoom, 2, Scale(k.FloorA, 0.7));
    CutWall(cr, 0, 0, geo::kPartition, kRoom, section);
    CutWall(cr, kRoom - geo::kPartition, 0, geo::kPartition, kRoom, section);
}

// The dark rooms: the same room by night, each with its own bit of moonlight.
void Darken(cairo_t* cr, int variant) {
    FillRect(cr, 0, 0, kRoom, kRoom, Hex(0x060A1C, 0.84));
    const Color moon = Hex(0xA8C4FF, 0.16);
    switch (variant) {
        case 0:  // moonlight through a window, falling on the floor
            FillRect(cr, 120, 40, 36, 44, Hex(0x9DB6F0, 0.22));
            Line(cr, 138, 40, 138, 84, 2, Hex(0x060A1C, 0.6));
            cairo_move_to(cr, 120, 84);
            cairo_line_to(cr, 156, 84);
            cairo_line_to(cr, 130, 188);
            cairo_line_to(cr, 80, 188);
            cairo_close_path(cr);
            Set(cr, moon);
            cairo_fill(cr);
            break;
        case 1:  // a picture frame on the back wall catching the moon at one corner
            StrokeRound(cr, 110, 45, 50, 38, 2, 2, Hex(0x9DB6F0, 0.2));
            Glow(cr, 158, 47, 12, Hex(0xC8DAFF, 0.3));
            break;
        case 2:  // curtains drawn, moonlight in the folds
            for (int i = 0; i < 6; ++i) {
                FillRect(cr, 40 + i * 9, 30, 3, 105, WithAlpha(moon, 0.12 + 0.03 * (i % 3)));
            }
            break;
        case 3:  // pitch dark
            break;
        case 4:  // a round window and its pool of light
            FillEllipse(cr, 60, 60, 16, 16, Hex(0x9DB6F0, 0.2));
            FillEllipse(cr, 70, 172, 40, 10, moon);
            break;
    }
}

// The night around a house: the blue night of its windows, fog drifting over it and a few faint
// stars, too few for their repeat to catch the eye. The pattern repeats every 200 pixels both
// ways, so neighbouring cells join without a seam; `shift` moves it sideways.
void Fog(cairo_t* cr, const Look& k, int level, double shift) {
    FillRect(cr, 0, 0, geo::kFonSide, geo::kFonSide, k.Sky);
    Rng rng(100 + level);
    for (int i = 0; i < 9; ++i) {
        const double x = rng.Uniform(0, 200) - shift, y = rng.Uniform(0, 200);
        const double r = rng.Uniform(40, 90), a = rng.Uniform(0.12, 0.28);
        for (int dx = -2; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                Glow(cr, x + dx * geo::kFonSide, y + dy * geo::kFonSide, r, WithAlpha(k.Haze, a));
    }
    for (int i = 0; i < 7; ++i) {
        const double x = rng.Uniform(0, 200) - shift, y = rng.Uniform(0, 200);
        const double r = rng.Uniform(0.5, 1.1), a = rng.Uniform(0.35, 0.8);
        for (int dx = -1; dx <= 1; ++dx)
            FillEllipse(cr, x + dx * geo::kFonSide, y, r, r, Hex(0xE8EEFF, a));
    }
}

void OutsideStrip(cairo_t* cr, const Look& k, int level, bool ground) {
    // In play the surroundings' cell, 50 pixels to the left, covers all but the last 50
    // pixels; the fog continues the cell's pattern so the join does not show.
    Fog(cr, k, level, 50);
    Bricks(cr, 175, 0, 25, kRoom, k.Facade, k.Mortar);
    FillRect(cr, 175, 0, 2, kRoom, Scale(k.Facade, 0.6));
    if (ground) {
        // A doorstep and the porch lamp of the entrance.
        FillRect(cr, 150, geo::kFloorLine + 1, 25, 4, Hex(0x6A6058));
        Glow(cr, 168, 70, 40, Hex(0xFFD27A, 0.45));
        FillRound(cr, 164, 62, 8, 14, 2, Hex(0x2A2A2A));
        FillRound(cr, 165.5, 65, 5, 8, 1.5, Hex(0xFFE7A8));
    } else {
        // A drainpipe down the corner.
        FillRect(cr, 168, 0, 5, kRoom, Hex(0x3A3F48));
        FillRect(cr, 166, 60, 9, 4, Hex(0x2C3038));
    }
}

// The ground the house stands on, cut open like the house: the surface at the cell's top (it
// meets the ground floor's slab), then the earth, darker with depth. `deep` is the row below,
// only earth, joining the first without a seam. Stones repeat every 200 pixels sideways.
void Ground(cairo_t* cr, int level, bool deep) {
    const double side = geo::kFonSide;
    const Color earth = Hex(0x4A3626), deepEarth = Hex(0x1E150E);
    const Color mid = Mix(earth, deepEarth, 0.5);
    VGradient(cr, 0, 0, side, side, deep ? mid : earth, deep ? deepEarth : mid);
    Rng rng(200 + level * 2 + (deep ? 1 : 0));
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Uniform(0, side), y = rng.Uniform(deep ? 0 : 24, side);
        const double rx = rng.Uniform(2, 6), ry = rx * rng.Uniform(0.5, 0.8);
        const Color stone =
            Scale(Hex(0x6A5A4A), rng.Uniform(0.6, 1.0) * (deep ? 0.6 : 1 - y / 500));
        for (double dx : {-side, 0.0, side}) FillEllipse(cr, x + dx, y, rx, ry, stone);
    }
    if (deep) return;
    // The surface: the museum's lawn, the street's paving stones by the others.
    const bool lawn = level == 4;
    if (lawn) {
        FillRect(cr, 0, 0, side, 10, Hex(0x2F5A2A));
        for (double x = 0; x < side; x += 3) Line(cr, x, 2, x + 1.5, 0, 1, Hex(0x4C8A3A, 0.8));
        FillRect(cr, 0, 10, side, 4, Hex(0x3A2A1C));
    } else {
        const Color stone = level == 6 ? Hex(0xC8C0B0) : Hex(0x7A7874);
        FillRect(cr, 0, 0, side, 12, Scale(stone, 0.55));
        for (double x = 0; x < side; x += 25) FillRect(cr, x + 1, 1, 23, 9, stone);
        FillRect(cr, 0, 12, side, 6, Hex(0x8A7A5A));  // the sand bed under the paving
    }
}

void Surroundings(cairo_t* cr, int frame) {
    const int level = frame % 6 + 1;
    if (frame < 6) {
        Fog(cr, LookOf(level), level, 0);
    } else {
        Ground(cr, level, frame >= 12);
    }
}

// --- Doors ---

void DoorPanel(cairo_t* cr, int level, double x, double y, double w, double h) {
    const Look& k = LookOf(level);
    FillRect(cr, x, y, w, h, k.Door);
    switch (level) {
        case 1:  // planks
            for (double px = x + 6; px < x + w; px += 7)
                Line(cr, px, y, px, y + h, 0.8, Scale(k.Door, 0.7));
            FillRect(cr, x, y + h * 0.2, w, 4, Scale(k.Door, 0.8));
            FillRect(cr, x, y + h * 0.75, w, 4, Scale(k.Door, 0.8));
            break;
        case 3:  // glass panes with gold lines
            FillRect(cr, x + 5, y + 6, w - 10, h * 0.55, Hex(0x7FB0B8, 0.9));
            Line(cr, x + w / 2, y + 6, x + w / 2, y + 6 + h * 0.55, 1.2, k.DoorTrim);
            Line(cr, x + 5, y + 6 + h * 0.27, x + w - 5, y + 6 + h * 0.27, 1.2, k.DoorTrim);
            StrokeRound(cr, x + 5, y + h * 0.66, w - 10, h * 0.28, 1, 1.2, k.DoorTrim);
            break;
        case 5:  // flush modern door with a long steel handle
            FillRect(cr, x + w - 9, y + h * 0.35, 3, h * 0.3, Hex(0xC8CDD4));
            FillRect(cr, x + 4, y + 4, 3, h - 8, Scale(k.Door, 1.15));
            return;
        default:  // two raised panels
            StrokeRound(cr, x + 5, y + 6, w - 10, h * 0.42, 2, 1.5, k.DoorTrim);
            StrokeRound(cr, x + 5, y + h * 0.52, w - 10, h * 0.42, 2, 1.5, k.DoorTrim);
            if (level == 6) {
                FillEllipse(cr, x + w / 2, y + h * 0.27, 4, 4, k.DoorTrim);
                FillEllipse(cr, x + w / 2, y + h * 0.73, 4, 4, k.DoorTrim);
            }
            break;
    }
    FillEllipse(cr, x + w - 8, y + h * 0.52, 2.6, 2.6, Hex(0xE3C15A));
}

// A door in its frame, `top` pixels down, standing on the floor line.
void DoorFrame(cairo_t* cr, int level, int frame, double x0, double top) {
    const Look& k = LookOf(level);
    const double w = geo::kDoorW, h = geo::DoorHeight(level);
    // The jambs and the lintel: solid from top to floor on both sides.
    FillRect(cr, x0, top, w, h, Scale(k.DoorTrim, 0.8));
    FillRect(cr, x0 + 1, top + 1, w - 2, 2, Scale(k.DoorTrim, 1.2));
    const double ix = x0 + 4, iy = top + 4, iw = w - 8, ih = h - 4;
    if (frame == 0) {
        DoorPanel(cr, level, ix, iy, iw, ih);
        FillRect(cr, ix, iy + ih - 2, iw, 2, Hex(0x000000, 0.35));
        return;
    }
    // Open: the next room, dark, behind the doorway, and the leaf swung toward us.
    VGradient(cr, ix, iy, iw, ih, Hex(0x05070F), Hex(0x141A2E));
    FillRect(cr, ix, iy + ih * 0.78, iw, ih * 0.22, Hex(0x1E2236));
    cairo_move_to(cr, ix, iy);
    cairo_line_to(cr, ix + 13, iy - 2);
    cairo_line_to(cr, ix + 13, iy + ih + 1);
    cairo_line_to(cr, ix, iy + ih);
    cairo_close_path(cr);
    Set(cr, Scale(k.Door, 0.85));
    cairo_fill(cr);
    Line(cr, ix + 13, iy - 2, ix + 13, iy + ih + 1, 1.2, Scale(k.Door, 0.55));
    FillEllipse(cr, ix + 10, iy + ih * 0.52, 1.6, 2.2, Hex(0xE3C15A));
}

// --- The back-door overlay: the wall between this room and the one on its left ---

void BackDoor(cairo_t* cr, int level, int frame) {
    const Look& k = LookOf(level);
    const geo::LevelGeometry& g = geo::kLevels[level - 1];
    const double wall = g.RoomLeftInOverlay;  // the current room's left edge
    const Color section = Hex(0x34343E);
    if (frame <= 2) {
        // The two rooms' side walls, as the wall tiles show them.
        CutWall(cr, wall - geo::kPartition, 0, 2 * geo::kPartition, kRoom, section);
        if (frame > 0) DoorFrame(cr, level, frame == 2 ? 1 : 0, geo::BackDoorX(level), g.DoorTop);
        return;
    }
    // The house's outer wall (the outside strip's bricks) and this room's side wall.
    Bricks(cr, wall - 25, 0, 25, kRoom, k.Facade, k.Mortar);
    FillRect(cr, wall - 25, 0, 2, kRoom, Scale(k.Facade, 0.6));
    CutWall(cr, wall, 0, geo::kPartition, kRoom, section);
    if (frame == 3) {
        // The entrance he came in by: a doorway through the outer wall, its door open.
        const double x = wall - 22, top = g.DoorTop + 8, h = geo::kFloorLine + 1 - top;
        FillRect(cr, x - 2, top - 4, 22, h + 4, Scale(k.DoorTrim, 0.8));
        VGradient(cr, x, top, 18, h, Scale(k.Sky, 1.3), Scale(k.Haze, 0.8));
        FillRect(cr, x, top, 5, h, Scale(k.Door, 0.85));
        FillRect(cr, x - 6, geo::kFloorLine + 1, 30, 4, Hex(0x6A6058));
    } else {
        // A small window in the outer wall.
        FillRect(cr, wall - 22, 50, 19, 30, Hex(0x2A3550));
        FillRect(cr, wall - 22, 50, 19, 30, Hex(0x9DB6F0, 0.25));
        Line(cr, wall - 12.5, 50, wall - 12.5, 80, 1.5, Scale(k.Facade, 0.5));
    }
}

}  // namespace

void DrawRoom(cairo_t* cr, int level, int frame) {
    const Look& k = LookOf(level);
    if (frame <= 1) {
        OutsideStrip(cr, k, level, frame == 1);
        return;
    }
    Interior(cr, k);
    if (frame >= 3) Darken(cr, frame - 3);
    Frame(cr, k);
    if (frame >= 3) FillRect(cr, 0, 0, kRoom, kRoom, Hex(0x060A1C, 0.35));
}

void DrawDoor(cairo_t* cr, int level, int frame) { DoorFrame(cr, level, frame, 0, 0); }

void DrawStairs(cairo_t* cr, int frame) {
    const Color wood = Hex(0x8A5A32), tread = Hex(0xB98450), rail = Hex(0x5A3818);
    const double w = geo::kStairsW;
    if (frame == 0) {
        // Up: an open flight against the back wall, from where the wall meets the floor to a
        // hatch in the ceiling, narrowing as it climbs away. Treads on two thin stringers and
        // nothing behind them, so that the stairwell down, drawn in the floor in front when the
        // room has both, shows through and below it. Its first treads fill the foot's region,
        // and the hatch the head's.
        const double foot = rules::StairsUpFoot.Y + rules::StairsUpFoot.H;
        const double narrowing = rules::StairsUpHead.X + 2 - rules::StairsUpFoot.X;
        auto left = [&](double y) { return rules::StairsUpFoot.X + narrowing * (1 - y / foot); };
        auto right = [&](double y) { return w - left(y); };
        FillRect(cr, left(0), 0, right(0) - left(0), geo::kCeilingBottom + 2, Hex(0x07080E));
        FillRect(cr, left(0) - 2, geo::kCeilingBottom + 1, right(0) - left(0) + 4, 2,
                 Scale(wood, 0.6));
        for (double y = foot - 10; y > geo::kCeilingBottom; y -= 13) {
            const double light = 0.6 + 0.4 * y / foot;  // darker toward the hatch
            FillRect(cr, left(y), y, right(y) - left(y), 4, Scale(tread, light));
            FillRect(cr, left(y), y + 4, right(y) - left(y), 1, Scale(wood, light * 0.55));
        }
        for (const bool first : {true, false}) {
            const double x0 = first ? left(0) : right(0), x1 = first ? left(foot) : right(foot);
            const double d = first ? -4 : 0;
            cairo_move_to(cr, x0 + d, 0);
            cairo_line_to(cr, x0 + d + 4, 0);
            cairo_line_to(cr, x1 + d + 4, foot);
            cairo_line_to(cr, x1 + d, foot);
            cairo_close_path(cr);
            Set(cr, wood);
            cairo_fill(cr);
        }
        // The handrail on its posts, and the newel post at the foot.
        Line(cr, right(0) + 6, 2, right(foot) + 5, foot - 26, 3, rail);
        FillRect(cr, right(foot) + 3, foot - 30, 5, 30, rail);
        // An arrow up over the first steps, inside the foot's region the checker keeps clear.
        const double arrow = rules::StairsUpFoot.Y + 3;
        cairo_move_to(cr, w / 2 - 9, arrow + 11);
        cairo_line_to(cr, w / 2, arrow);
        cairo_line_to(cr, w / 2 + 9, arrow + 11);
        Set(cr, Hex(0xFFE08A, 0.9));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        return;
    }
    // Down: a balustrade round the stairwell, the first steps going down into the floor. Drawn
    // 30 pixels lower than the flight up: its bottom is the room's floor slab. The well and its
    // arrow fill the region the checker keeps clear; the flight up, where a room has both,
    // stands in front of the balustrade only.
    const double well = rules::StairsDownWell.Y;
    const double floor = rules::StairsDownWell.Y + rules::StairsDownWell.H;
    FillRect(cr, 10, well, w - 20, floor - well, Hex(0x07080E));
    for (int i = 0; i < 4; ++i) {
        const double y = well + 6 + i * 11;
        FillRect(cr, 14 + i * 3, y, w - 28 - i * 6, 4, Scale(tread, 0.9 - i * 0.18));
        FillRect(cr, 14 + i * 3, y + 4, w - 28 - i * 6, 7, Scale(wood, 0.75 - i * 0.15));
    }
    FillRect(cr, 10, well - 2, w - 20, 3, Scale(wood, 1.2));
    // Balusters and the rail.
    // The balustrade stands at the far edge of the well, narrower than its near edge, and clear
    // of the key that hangs beside the stairs.
    const double railY = well - 48, railLeft = geo::kStairsKeyClear + 2;
    for (double x = railLeft + 12; x <= w - railLeft - 12; x += 12) {
        FillRect(cr, x - 1.5, railY, 3, 48, rail);
    }
    FillRound(cr, railLeft, railY - 4, w - 2 * railLeft, 7, 3, Scale(rail, 1.2));
    FillRect(cr, railLeft, railY, 8, 50, wood);
    FillRect(cr, w - railLeft - 8, railY, 8, 50, wood);
    // An arrow down over the first steps.
    cairo_move_to(cr, w / 2 - 9, well + 16);
    cairo_line_to(cr, w / 2, well + 27);
    cairo_line_to(cr, w / 2 + 9, well + 16);
    Set(cr, Hex(0xFFE08A, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawLift(cairo_t* cr, int level, int frame) {
    // Level 1's lift is brass and art deco, level 2's brushed steel.
    const bool brass = level == 1;
    const Color metal = brass ? Hex(0xB08A3E) : Hex(0x8E96A3);
    const Color door = brass ? Hex(0x9C7A36) : Hex(0xAEB6C2);
    const double w = geo::kLiftW, h = geo::kLiftH;
    FillRound(cr, 0, 0, w, h, 4, Scale(metal, 0.7));
    FillRound(cr, 3, 3, w - 6, h - 3, 3, metal);
    // The indicator: arrows up and down that light while the doors move. One picture serves
    // every lift of a house, whichever way it goes, so neither arrow may claim the way.
    FillRound(cr, 30, 6, 50, 16, 8, Hex(0x1A1A1A));
    for (const double dir : {-1.0, 1.0}) {
        const double x = 55 + 8 * dir, tip = 14 + 4 * dir;
        cairo_move_to(cr, x - 5, 14 - 4 * dir);
        cairo_line_to(cr, x, tip);
        cairo_line_to(cr, x + 5, 14 - 4 * dir);
        cairo_close_path(cr);
        Set(cr, frame > 0 ? Hex(0xFFB347) : Hex(0x5A4A2A));
        cairo_fill(cr);
    }
    // The cabin behind the doors, which fill the region the checker keeps clear.
    const rules::FaceRect& doors = rules::LiftDoors;
    const double cx = doors.X, cy = doors.Y, cw = doors.W, ch = doors.H;
    VGradient(cr, cx, cy, cw, ch, Hex(0xFFE6A8), Hex(0xC08A40));
    FillRect(cr, cx, cy + ch - 14, cw, 14, Hex(0x6A4A2A));
    FillRect(cr, cx + 6, cy + ch * 0.55, cw - 12, 3, Scale(metal, 1.2));
    Glow(cr, w / 2, cy + 6, 40, Hex(0xFFF6D8, 0.6));
    // Sliding doors: closed at frame 0, fully open at frame 3.
    const double open = frame / 3.0;
    const double leaf = cw / 2 * (1 - open);
    auto leafAt = [&](double x) {
        if (leaf < 1) return;
        FillRect(cr, x, cy, leaf, ch, door);
        FillRect(cr, x, cy, leaf, 2, Scale(door, 1.3));
        if (brass) {
            for (double y = cy + 12; y < cy + ch - 6; y += 16)
                Line(cr, x + 3, y, x + leaf - 3, y + 8, 1, Scale(door, 0.7));
        }
    };
    leafAt(cx);
    leafAt(cx + cw - leaf);
    if (open == 0) Line(cr, w / 2, cy, w / 2, cy + ch, 1.2, Scale(door, 0.6));
    // The call button.
    FillEllipse(cr, w - 7, h * 0.55, 2.5, 2.5, frame > 0 ? Hex(0xFFB347) : Hex(0xE8E2CC));
}

void AddHouses(std::vector<Art>& arts) {
    for (int level = 1; level <= 6; ++level) {
        const std::string n = "level" + std::to_string(level);
        arts.push_back({n + "walls", kRoom, kRoom, 8,
                        [level](cairo_t* cr, int f) { DrawRoom(cr, level, f); }});
        Art doors{n + "doors", geo::kDoorW, geo::DoorHeight(level), 2,
                  [level](cairo_t* cr, int f) { DrawDoor(cr, level, f); }};
        arts.push_back(std::move(doors));
        arts.push_back({n + "backdoors", geo::kBackDoorW, geo::kBackDoorH, 5,
                        [level](cairo_t* cr, int f) { BackDoor(cr, level, f); }});
    }
    // Six skies, six grounds, six earths: one of each per house.
    arts.push_back({"fon", geo::kFonSide, geo::kFonSide, 18, Surroundings});
    arts.push_back({"level1stairs", geo::kStairsW, geo::kStairsH, 2, DrawStairs});
    arts.push_back({"level1lift", geo::kLiftW, geo::kLiftH, 4,
                    [](cairo_t* cr, int f) { DrawLift(cr, 1, f); }});
    arts.push_back({"level2lift", geo::kLiftW, geo::kLiftH, 4,
                    [](cairo_t* cr, int f) { DrawLift(cr, 2, f); }});
}

}  // namespace databuilder
