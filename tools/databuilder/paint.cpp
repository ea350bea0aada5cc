/*
 * Drawing helpers shared by the pictures: colour arithmetic, path builders, fill and stroke
 * wrappers, gradients and glows, a seeded starry sky, and Pango text. RoundRect and Ellipse only
 * add a sub-path; the Fill, Stroke and Line wrappers set the source colour and then consume the
 * current path. TextWidth, TextHeight and Text each build a fresh layout through the same Layout
 * setup, so measured sizes match what Text draws.
 */
#include "paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace databuilder {

// Linear blend of every channel, alpha included: t 0 gives a, t 1 gives b, and t is not clamped.
Color Mix(Color a, Color b, double t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t,
            a.A + (b.A - a.A) * t};
}

Color Scale(Color c, double k) {
    // A k up to 1 darkens by multiplying; a k above 1 moves each channel toward 1 by the fraction
    // k-1, e.g. 0.5 with k 1.2 gives 0.5 + 0.5*0.2 = 0.6. Results are clamped to 0..1 and alpha is
    // kept.
    auto f = [&](double v) { return std::clamp(k <= 1 ? v * k : v + (1 - v) * (k - 1), 0.0, 1.0); };
    return {f(c.R), f(c.G), f(c.B), c.A};
}

Color WithAlpha(Color c, double alpha) { return {c.R, c.G, c.B, alpha}; }

void Set(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.R, c.G, c.B, c.A); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the smaller side, so a 12x12 box asked for radius 20 becomes a
    // circle of radius 6; the new sub-path keeps any earlier current point from being joined to
    // the first arc.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Radii are floored at 0.01 so a zero radius never makes a singular matrix; the matrix is
    // restored before any fill, so later line widths are not scaled.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, Color c) {
    cairo_rectangle(cr, x, y, w, h);
    Set(cr, c);
    cairo_fill(cr);
}

void FillRound(cairo_t* cr, double x, double y, double w, double h, double r, Color c) {
    RoundRect(cr, x, y, w, h, r);
    Set(cr, c);
    cairo_fill(cr);
}

void StrokeRound(cairo_t* cr, double x, double y, double w, double h, double r, double width,
                 Color c) {
    RoundRect(cr, x, y, w, h, r);
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
    Ellipse(cr, cx, cy, rx, ry);
    Set(cr, c);
    cairo_fill(cr);
}

void Line(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Color c) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void VGradient(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom) {
    // The gradient runs from y to y+h only, so it is vertical and ignores x.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.R, top.G, top.B, top.A);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.R, bottom.G, bottom.B, bottom.A);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void HGradient(cairo_t* cr, double x, double y, double w, double h, Color left, Color right) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.R, left.G, left.B, left.A);
    cairo_pattern_add_color_stop_rgba(p, 1, right.R, right.G, right.B, right.A);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Color c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.R, c.G, c.B, c.A);
    // The middle stop at 40 percent radius holds 45 percent of the alpha, e.g. 0.5 becomes 0.225,
    // fading to clear at the rim.
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.R, c.G, c.B, c.A * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.R, c.G, c.B, 0);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Fills whatever path the caller built and keeps it, so an outline can be stroked on the same path
// afterwards.
void FillPathGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.R, top.G, top.B, top.A);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.R, bottom.G, bottom.B, bottom.A);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void NightSky(cairo_t* cr, double w, double h, Color top, Color bottom, int stars, uint32_t seed) {
    VGradient(cr, 0, 0, w, h, top, bottom);
    // A fixed seed gives the same stars on every build; zero stars leaves only the gradient.
    Rng rng(seed);
    for (int i = 0; i < stars; ++i) {
        const double x = rng.Uniform(0, w), y = rng.Uniform(0, h);
        const double r = rng.Uniform(0.4, 1.3);
        // Stars dim toward the bottom: at y equal to h their alpha is multiplied by 0.4.
        const double a = rng.Uniform(0.35, 0.95) * (1 - 0.6 * y / h);
        FillEllipse(cr, x, y, r, r, Hex(0xE8EEFF, a));
        // Only the largest stars, radius above 1.15 of the 0.4..1.3 range, get a halo four times
        // their size.
        if (r > 1.15) Glow(cr, x, y, r * 4, Hex(0xBFD0FF, a * 0.35));
    }
}

namespace {

PangoLayout* Layout(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing without hinting keeps glyph outlines and measured extents from being
    // snapped to the pixel grid.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // Required after changing the context's options so the layout recomputes with them.
    pango_layout_context_changed(layout);

    PangoFontDescription* font =
        pango_font_description_from_string(style.Sans ? "DejaVu Sans" : "DS Zombie Cyr");
    // The size is absolute, in pixels, converted to Pango units.
    pango_font_description_set_absolute_size(font, style.Size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    if (style.LetterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs,
                               pango_attr_letter_spacing_new(style.LetterSpacing * PANGO_SCALE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    // Only a wrapped paragraph gets Pango's own alignment within its width; unwrapped text is
    // aligned by Text shifting its x.
    if (style.Wrap > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.Wrap * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_alignment(layout, style.Alignment == Align::Center  ? PANGO_ALIGN_CENTER
                                           : style.Alignment == Align::Right ? PANGO_ALIGN_RIGHT
                                                                             : PANGO_ALIGN_LEFT);
    }
    // The explicit length means the string_view need not be null-terminated.
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

}  // namespace

double TextWidth(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
    PangoLayout* layout = Layout(cr, utf8, style);
    PangoRectangle logical;
    // Logical extents are in Pango units and are divided by PANGO_SCALE; the layout is released
    // before returning.
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return logical.width / static_cast<double>(PANGO_SCALE);
}

double TextHeight(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
    PangoLayout* layout = Layout(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return logical.height / static_cast<double>(PANGO_SCALE);
}

void Text(cairo_t* cr, std::string_view utf8, double x, double y, const TextStyle& style) {
    PangoLayout* layout = Layout(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double left = x;
    // With Wrap, x is the box's left edge; otherwise Center moves left by half the logical width,
    // e.g. 40 pixels wide at x 100 starts at 80.
    if (style.Wrap > 0) {
        // A wrapped paragraph is aligned inside its box of width Wrap starting at x.
        left = x;
    } else if (style.Alignment == Align::Center) {
        left = x - logical.width / 2.0 / PANGO_SCALE;
    } else if (style.Alignment == Align::Right) {
        left = x - logical.width / static_cast<double>(PANGO_SCALE);
    }
    cairo_save(cr);
    if (style.Shadow) {
        // Three copies at offsets (2.4,3), (1.6,2) and (0.8,1), each 22 percent black, stack so
        // the shadow darkens nearest the glyphs.
        for (int i = 3; i >= 1; --i) {
            cairo_move_to(cr, left + i * 0.8, y + i * 1.0);
            pango_cairo_layout_path(cr, layout);
            Set(cr, Hex(0x000000, 0.22));
            cairo_fill(cr);
        }
    }
    if (style.Outline > 0) {
        cairo_move_to(cr, left, y);
        pango_cairo_layout_path(cr, layout);
        Set(cr, style.OutlineColor);
        // The stroke is twice Outline because half of it falls inside the glyph; the fill drawn
        // next covers that inner half.
        cairo_set_line_width(cr, style.Outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, left, y);
    Set(cr, style.Fill);
    // The current point is the layout's top-left corner, not its baseline; save and restore keep
    // the line settings from leaking to the caller.
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace databuilder
