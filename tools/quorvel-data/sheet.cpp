// quorvel-data sheet FILE.oil OUT.png: every image with all its frames on one labelled contact
// sheet, for looking the game's pictures over at a glance.
//
// Each image gets a heading (index, name, picture class, picture and tile size, frames, colour
// key) and a row of its frames on a checkerboard that shows what is transparent, each frame
// numbered. Large pictures are shrunk to fit a cell, small ones enlarged.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "commands.h"
#include "platform/headless.h"

namespace quorveldata {
namespace {

// The sheet's width never changes; frames wrap into new rows and only the height grows.
constexpr int kSheetW = 1600;
constexpr int kMargin = 10;
constexpr int kCell = 200;  // largest side of a frame on the sheet
constexpr uint32_t kBackground = 0xFF20242E;

// Composites a straight-alpha ARGB src over an opaque dst, always giving an opaque result; the
// +127 rounds, e.g. pure white at alpha 128 over black gives (255*128 + 127) / 255 = 128 per
// channel.
uint32_t Over(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    auto channel = [&](int shift) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return (s * a + d * (255 - a) + 127) / 255;
    };
    return 0xFF000000 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// Lays items left to right with a cursor (x_, y_, rowH_) over one growing picture; per image call
// Heading, then Frame for each frame, then EndImage, and Picture last.
class Sheet {
public:
    explicit Sheet(platform::Platform& screen) : screen_(screen) {
        font_ = screen_.OpenFont("DejaVu Sans", 9, 0);
        picture_.Width = kSheetW;
    }

    void Heading(const std::string& text) {
        // Closes whatever row is open and leaves 16 pixels above the text, then another 16 are
        // taken by the text itself so frames start below it.
        NewRow(16);
        int x = kMargin;
        for (unsigned char c : text) {
            const platform::Picture glyph = screen_.RenderGlyph(font_, c);
            Blit(glyph, x, y_, 0xFFE8E2CC);
            x += glyph.Width;
        }
        y_ += 16;
        x_ = kMargin;
        rowH_ = 0;
    }

    // One frame of `image`: its tile scaled to fit a cell, on a checkerboard, numbered.
    void Frame(const engine::TImageListItem& image, int frame) {
        const platform::Picture& pixels = image.Picture.Pixels;
        // The max keeps the modulo below from dividing by zero when a tile is wider than the
        // picture; with 64 pixels and 16-wide tiles, frame 5 sits in column 1, row 1.
        const int columns = std::max(1, pixels.Width / image.TileWidth);
        engine::FrameRect r;
        r.Left = frame % columns * image.TileWidth;
        r.Top = frame / columns * image.TileHeight;
        r.Width = image.TileWidth;
        r.Height = image.TileHeight;
        const int side = std::max(r.Width, r.Height);
        // A 400-pixel side gives 0.5, a 16-pixel side gives 2.0, and anything from 40 to 200 stays
        // at 1.0.
        const double scale = side > kCell ? double(kCell) / side : side < 40 ? 2.0 : 1.0;
        const int w = std::max(1, int(r.Width * scale)), h = std::max(1, int(r.Height * scale));
        // Wraps when the frame and the right margin would pass the sheet's width.
        if (x_ + w + kMargin > kSheetW) NewRow(0);
        // Reserves the frame plus a 14-pixel strip for its number.
        Grow(y_ + h + 14);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t check = ((x / 8 + y / 8) % 2) ? 0xFF6A6E78 : 0xFF8A8E98;
                // Maps a sheet pixel back into the tile; at scale 0.5 the span is 2 and a 2x2 box
                // is averaged, while enlarged frames get span 0.5, so n is 1 and one pixel is
                // taken.
                const uint32_t p = Sample(image, r, x / scale, y / scale, 1 / scale);
                Put(x_ + x, y_ + y, Over(check, p));
            }
        }
        const std::string number = std::to_string(frame);
        int nx = x_;
        for (unsigned char c : number) {
            const platform::Picture glyph = screen_.RenderGlyph(font_, c);
            Blit(glyph, nx, y_ + h, 0xFF9AA4C0);
            nx += glyph.Width;
        }
        x_ += w + 6;
        // The row's height follows its tallest frame plus the number strip.
        rowH_ = std::max(rowH_, h + 14);
    }

    void EndImage() { NewRow(4); }

    const platform::Picture& Picture() {
        // Adds the bottom margin before the picture is handed out.
        Grow(y_ + kMargin);
        return picture_;
    }

private:
    // The stored pixel (colour key applied) at picture position (x, y) of frame rectangle r,
    // averaged over a `span` x `span` box when the frame is shrunk.
    static uint32_t Sample(const engine::TImageListItem& image, const engine::FrameRect& r,
                           double fx, double fy, double span) {
        // Colours are summed weighted by alpha and then divided by the summed alpha, so
        // transparent pixels do not darken the result: two opaque red and two clear pixels give
        // alpha 127 with red still 255.
        const int n = std::max(1, int(span));
        uint32_t sum[4] = {0, 0, 0, 0};
        for (int dy = 0; dy < n; ++dy) {
            for (int dx = 0; dx < n; ++dx) {
                const uint32_t p = Pixel(image, r.Left + int(fx) + dx, r.Top + int(fy) + dy);
                const uint32_t a = p >> 24;
                sum[0] += a;
                for (int c = 0; c < 3; ++c) sum[c + 1] += ((p >> (16 - 8 * c)) & 0xFF) * a / 255;
            }
        }
        const uint32_t count = n * n, a = sum[0] / count;
        // Also covers a box whose summed alpha is 0, which the division below could not take.
        if (a == 0) return 0;
        auto straight = [&](int c) { return std::min<uint32_t>(255, sum[c] * 255 / sum[0]); };
        return a << 24 | straight(1) << 16 | straight(2) << 8 | straight(3);
    }

    static uint32_t Pixel(const engine::TImageListItem& image, int x, int y) {
        const platform::Picture& p = image.Picture.Pixels;
        // Positions outside the picture read as fully transparent.
        if (x < 0 || y < 0 || x >= p.Width || y >= p.Height) return 0;
        const uint32_t pixel = p.Pixels[size_t(y) * p.Width + x];
        // The colour key matches only an opaque pixel of exactly that colour, which then becomes
        // fully transparent.
        if (image.Transparent && pixel == (0xFF000000 | engine::ColorToRgb(image.TransparentColor)))
            return 0;
        return pixel;
    }

    void NewRow(int gap) {
        // Adds the open row's height only when something was placed in it, so back-to-back calls
        // add just their gaps.
        if (x_ > kMargin || rowH_ > 0) y_ += rowH_;
        y_ += gap;
        x_ = kMargin;
        rowH_ = 0;
    }

    void Grow(int height) {
        if (height <= picture_.Height) return;
        // New rows are filled with the background; the width stays kSheetW, so the row-major index
        // y * width + x stays valid.
        picture_.Pixels.resize(size_t(kSheetW) * height, kBackground);
        picture_.Height = height;
    }

    void Put(int x, int y, uint32_t color) {
        // Clips left, right and top only; anything lower grows the sheet.
        if (x < 0 || x >= picture_.Width || y < 0) return;
        Grow(y + 1);
        picture_.Pixels[size_t(y) * picture_.Width + x] = color;
    }

    // A white-on-transparent glyph in `color`.
    void Blit(const platform::Picture& glyph, int x0, int y0, uint32_t color) {
        Grow(y0 + glyph.Height);
        for (int y = 0; y < glyph.Height; ++y)
            for (int x = 0; x < glyph.Width; ++x) {
                // Only the glyph's alpha is used; the colour comes from `color`.
                const uint32_t a = glyph.Pixels[size_t(y) * glyph.Width + x] >> 24;
                if (a == 0 || x0 + x >= picture_.Width) continue;
                uint32_t& dst = picture_.Pixels[size_t(y0 + y) * picture_.Width + x0 + x];
                dst = Over(dst, (a << 24) | (color & 0xFFFFFF));
            }
    }

    // Must outlive the Sheet, which keeps only a reference.
    platform::Platform& screen_;
    platform::FontId font_ = 0;
    platform::Picture picture_;
    int x_ = kMargin, y_ = kMargin, rowH_ = 0;
};

std::string Describe(int index, const engine::TImageListItem& image) {
    const platform::Picture& p = image.Picture.Pixels;
    // A tile size below 1 gives 0 columns or rows, so such an image's heading says 0 frames.
    const int columns = image.TileWidth > 0 ? p.Width / image.TileWidth : 0;
    const int rows = image.TileHeight > 0 ? p.Height / image.TileHeight : 0;
    char text[256];
    // A longer heading is cut to 255 characters.
    std::snprintf(
        text, sizeof text, "%d  %s  %s  %dx%d  tile %dx%d  %d frames%s", index, image.Name.c_str(),
        std::string(engine::GraphicClassName(image.Picture.Graphic)).c_str(), p.Width, p.Height,
        image.TileWidth, image.TileHeight, columns * rows, image.Transparent ? "  colour key" : "");
    return text;
}

}  // namespace

int DrawSheet(Arguments args) {
    if (args.size() != 2) {
        std::cerr << "usage: quorvel-data sheet FILE.oil OUT.png\n";
        return 2;
    }
    engine::TImageListCollection images;
    if (!LoadImages(args[0], images)) return 1;
    platform::HeadlessPlatform screen;
    Sheet sheet(screen);
    for (int i = 0; i < images.Count(); ++i) {
        const engine::TImageListItem& image = *images.Items(i);
        sheet.Heading(Describe(i, image));
        const platform::Picture& p = image.Picture.Pixels;
        // The heading is still drawn for an image with no picture or no tile size; without
        // EndImage, the next heading's NewRow closes the gap.
        if (p.Pixels.empty() || image.TileWidth < 1 || image.TileHeight < 1) continue;
        // The same frame count as the heading shows, so every frame the heading counts gets a
        // cell.
        const int frames = (p.Width / image.TileWidth) * (p.Height / image.TileHeight);
        for (int f = 0; f < frames; ++f) sheet.Frame(image, f);
        sheet.EndImage();
    }
    std::string why;
    // Picture() must come last, since it adds the bottom margin.
    if (!platform::SavePng(sheet.Picture(), args[1], why)) {
        std::cerr << args[1] << ": " << why << "\n";
        return 1;
    }
    return 0;
}

}  // namespace quorveldata
