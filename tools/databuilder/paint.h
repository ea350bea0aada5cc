// Small drawing vocabulary over cairo and pango: colours, shapes, gradients, text in the
// game's display face, and a seeded random source so every build draws the same pictures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <random>
#include <string_view>

namespace databuilder {

struct Color {
    double R = 0, G = 0, B = 0, A = 1;
};

constexpr Color Hex(uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
Color Mix(Color a, Color b, double t);  // t = 0: a, t = 1: b
Color Scale(Color c, double k);         // brighter above 1, darker below; alpha kept
Color WithAlpha(Color c, double alpha);

void Set(cairo_t* cr, Color c);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Color c);
void FillRound(cairo_t* cr, double x, double y, double w, double h, double r, Color c);
void StrokeRound(cairo_t* cr, double x, double y, double w, double h, double r, double width,
                 Color c);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Color c);
void Line(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Color c);
// A vertical gradient over a rectangle.
void VGradient(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom);
void HGradient(cairo_t* cr, double x, double y, double w, double h, Color left, Color right);
// A soft round light: `c` at the centre fading to nothing at `radius`.
void Glow(cairo_t* cr, double cx, double cy, double radius, Color c);
// Fills the current path with a vertical gradient and keeps the path.
void FillPathGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom);

// The same sequence on every build.
class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(engine_);
    }
    int Int(int n) { return std::uniform_int_distribution<>(0, n - 1)(engine_); }

private:
    std::mt19937 engine_;
};

// Night sky: a gradient with stars, the same for a given seed.
void NightSky(cairo_t* cr, double w, double h, Color top, Color bottom, int stars, uint32_t seed);

enum class Align { Left, Center, Right };

// Text in the display face ("DS Zombie Cyr", which the game's font file maps). Sizes are pixel
// heights of the em; `y` is the top of the line box. UTF-8 text.
struct TextStyle {
    double Size = 24;
    Color Fill = Hex(0xFFFFFF);
    Align Alignment = Align::Left;
    double Outline = 0;  // pixels of outline around the letters, 0 for none
    Color OutlineColor = Hex(0x000000);
    bool Shadow = false;  // a soft dark shadow down and to the right
    bool Sans = false;    // the plain sans face instead of the display face
    double Wrap = 0;      // wrap at this width (pixels) when above 0
    double LetterSpacing = 0;
};
void Text(cairo_t* cr, std::string_view utf8, double x, double y, const TextStyle& style);
double TextWidth(cairo_t* cr, std::string_view utf8, const TextStyle& style);
double TextHeight(cairo_t* cr, std::string_view utf8, const TextStyle& style);

}  // namespace databuilder
