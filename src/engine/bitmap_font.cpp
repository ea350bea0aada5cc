// The bitmap font: glyph tables from an image's cells or from a system font's atlas, and drawing
// text glyph by glyph.
#include "engine/bitmap_font.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gui_characters.h"

namespace engine {
namespace {

// Rounding to nearest, halves to even, as the font's measures are rounded.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Turns a point about a centre by an angle in degrees and scales it.
void Transform(float& x, float& y, double cx, double cy, double degrees, double sx, double sy) {
    // Scales the offset from the centre by sx and sy, then rotates it: with 90 degrees, an offset
    // of (1, 0) and scales of 1, the point lands at (cx, cy + 1).
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = x - cx, dy = y - cy;
    x = float(cx + sx * std::cos(a) * dx - sy * std::sin(a) * dy);
    y = float(cy + sx * std::sin(a) * dx + sy * std::cos(a) * dy);
}

// A glyph's coverage kept in four bits: nothing, or white with that much alpha.
uint32_t AtlasTexel(uint32_t pixel, bool antialiased) {
    // The glyph is white on transparent; taking the smaller of alpha and blue reads coverage the
    // same whether the renderer wrote straight or premultiplied alpha, or white on black.
    uint32_t coverage = std::min(pixel >> 24, pixel & 0xFF);
    // Without antialiasing, coverage becomes all or nothing at 128.
    if (!antialiased) coverage = coverage >= 128 ? 255 : 0;
    uint32_t nibble = coverage >> 4;
    // Multiplying the four-bit nibble by 17 stretches 0..15 back onto 0..255: coverage 200 gives
    // nibble 12 and alpha 204, over white RGB.
    return nibble == 0 ? 0 : (nibble * 17) << 24 | 0x00FFFFFF;
}

}  // namespace

// Fixed cells take about twice the area of n square cells of points + 1: 100 characters at 20
// points give sqrt(2 * 100 * 21 * 21), about 297, raised to the power of two 512. Proportional
// faces take a side by size alone: 256 up to 20 points, 512 up to 40, and 1024 above that.
int AtlasSide(int characterCount, int points, bool fixedCells) {
    if (fixedCells) {
        const double cell = points + 1.0;
        const int wanted = RoundEven(std::sqrt(2.0 * characterCount * cell * cell));
        int side = 1;
        while (side < wanted) side *= 2;
        return side;
    }
    return points > 40 ? 1024 : points > 20 ? 512 : 256;
}

TOmegaBitmapFont::TOmegaBitmapFont(platform::Platform& screen, TOmegaImageList* imageList)
    : screen_(screen) {
    // An empty character set makes the font use GuiCharacters until one is given.
    SetCharacters({});
    SetOmegaImageList(imageList);
}

TOmegaBitmapFont::~TOmegaBitmapFont() { ReleaseAtlas(); }

void TOmegaBitmapFont::ReleaseAtlas() {
    if (atlasTexture_ != 0) screen_.DestroyTexture(atlasTexture_);
    atlasTexture_ = 0;
}

void TOmegaBitmapFont::SetOmegaImageList(TOmegaImageList* imageList) {
    imageList_ = imageList;
    SetOmegaImageIndex(imageIndex_);
}

void TOmegaBitmapFont::SetOmegaImageIndex(int index) {
    // A negative index is ignored and the last one kept. The index is stored before the list is
    // checked, so a list given later through SetOmegaImageList picks it up.
    if (index < 0) return;
    imageIndex_ = index;
    if (imageList_ == nullptr) return;
    const TImageListItem* image = imageList_->ImageList.Items(index);
    if (image == nullptr) return;

    fromSystemFont_ = false;
    fontName_ = image->Name;
    atlasScale_ = 1;
    ReleaseAtlas();
    cellWidth_ = image->TileWidth;
    cellHeight_ = image->TileHeight;
    // Cells are read row by row: a 320 by 64 picture of 32 by 32 tiles has 10 per row and 2 rows,
    // 20 cells. A zero tile width counts as one per row, and a zero tile height as no rows.
    const int perRow = cellWidth_ > 0 ? std::max(image->PictureWidth / cellWidth_, 1) : 1;
    const int rows = cellHeight_ > 0 ? image->PictureHeight / cellHeight_ : 0;
    const int cells = perRow * rows;
    // UVs are divided by the texture's size, clamped to at least 1 so that a zero size does not
    // divide by zero.
    const float tw = float(std::max(image->TextureWidth, 1));
    const float th = float(std::max(image->TextureHeight, 1));
    for (int slot = 0; slot < 256; ++slot) {
        // A slot beyond the image's cells takes the cell just after the last one.
        const int cell = std::min(slot, cells);
        // With 10 per row and 32-pixel tiles, slot 25 of a 20-cell picture takes cell 20: left 0,
        // top 64.
        const int left = cell % perRow * cellWidth_, top = cell / perRow * cellHeight_;
        glyphs_[size_t(slot)] = {cellWidth_,
                                 cellHeight_,
                                 float(left) / tw,
                                 float(top) / th,
                                 float(left + cellWidth_) / tw,
                                 float(top + cellHeight_) / th};
    }
}

void TOmegaBitmapFont::SetCharacters(std::string_view characters) {
    characters_ = std::string(characters);  // `characters` may have been a view of the old one
    const std::string_view set =
        characters_.empty() ? GuiCharacters : std::string_view(characters_);
    // Each byte maps to the position of its first occurrence in the set; later duplicates keep
    // that first slot, and bytes not in the set stay -1.
    charMap_.fill(-1);
    // Only 256 slots: a longer text maps its first 256 characters.
    for (size_t i = 0; i < set.size() && i < 256; ++i) {
        int& slot = charMap_[static_cast<uint8_t>(set[i])];
        if (slot == -1) slot = int(i);
    }
    // A set without a space still maps space to slot 0.
    if (charMap_[' '] == -1) charMap_[' '] = 0;
}

int TOmegaBitmapFont::GlyphSlot(uint8_t character) const {
    const std::string_view set =
        characters_.empty() ? GuiCharacters : std::string_view(characters_);
    // A byte must both have a slot and appear in the current set. After a system-font load, where
    // every byte maps to itself, this set check is what leaves out bytes outside the set.
    if (charMap_[character] == -1 || set.find(char(character)) == std::string_view::npos) return -1;
    return charMap_[character];
}

void TOmegaBitmapFont::LoadFromSystemFont(const std::string& face, std::string_view characters,
                                          int points, int style) {
    const std::string_view set = characters.empty() ? GuiCharacters : characters;
    const bool fixed = style & font_style::FixedCells;
    const bool italic = style & font_style::Italic;
    fontName_ = face;
    atlasScale_ = 1;
    // When the wanted side exceeds MaxTextureSide, the atlas is capped and atlasScale_ keeps the
    // ratio; glyphs are rendered at points times that ratio, and TextOut multiplies its scales by
    // atlasScale_.
    int side = AtlasSide(int(set.size()), points, fixed);
    if (side > MaxTextureSide) {
        atlasScale_ = float(MaxTextureSide) / float(side);
        side = MaxTextureSide;
    }
    ReleaseAtlas();
    platform::Picture atlas;
    atlas.Width = atlas.Height = side;
    atlas.Pixels.assign(size_t(side) * size_t(side), 0);
    atlasSize_ = side;

    const int scaledPoints = std::max(1, RoundEven(points * atlasScale_));
    const platform::FontId font =
        screen_.OpenFont(face, scaledPoints,
                         style & (font_style::Bold | font_style::Italic | font_style::Underline |
                                  font_style::StrikeOut));
    if (font == 0) {
        // No such font: the glyph tables and the source stay, with an empty atlas.
        atlasTexture_ = screen_.CreateTexture(atlas);
        return;
    }
    // The cell size is measured from one glyph, 'W' for fixed cells and 'a' otherwise; with fixed
    // cells every glyph then takes that box.
    const platform::Picture cell = screen_.RenderGlyph(font, fixed ? 'W' : 'a');
    cellWidth_ = cell.Width;
    cellHeight_ = cell.Height;

    // Characters go left to right in rows, 2 px apart; a set longer than 255 characters places
    // only its length modulo 256 first ones.
    const size_t count = set.size() % 256;
    int x = 0, y = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t c = static_cast<uint8_t>(set[i]);
        const platform::Picture glyph = screen_.RenderGlyph(font, c);
        int width = glyph.Width, height = glyph.Height;
        if (fixed) {
            width = cellWidth_;
            height = cellHeight_;
        } else if (italic) {
            width += 1;
            height += 2;
        }
        // A glyph that would not fit with its 2-pixel gap starts a new row, lowered by this
        // glyph's own height plus 2, not by the tallest glyph in the row.
        if (x + width + 2 > side) {
            x = 0;
            y += height + 2;
        }
        // A glyph whose pixel count does not match its size is left blank in the atlas but still
        // gets a box and advances x; pixels past the atlas edge are clipped.
        const bool glyphOk = glyph.Pixels.size() ==
                             size_t(std::max(glyph.Width, 0)) * size_t(std::max(glyph.Height, 0));
        for (int gy = 0; glyphOk && gy < glyph.Height && y + gy < side; ++gy) {
            for (int gx = 0; gx < glyph.Width && x + gx < side; ++gx) {
                atlas.Pixels[size_t(y + gy) * size_t(side) + size_t(x + gx)] =
                    AtlasTexel(glyph.Pixels[size_t(gy) * size_t(glyph.Width) + size_t(gx)],
                               !(style & font_style::NoAntialias));
            }
        }
        const float s = float(side);
        // The right edge is one pixel past the width, or one short of it for italic proportional
        // glyphs, whose width already has the extra pixel; the bottom is one pixel past the
        // height.
        const int right = italic && !fixed ? x + width - 1 : x + width + 1;
        // The glyph table is indexed by the byte itself here, not by its place in the set.
        glyphs_[c] = {width,        height,           float(x) / s,
                      float(y) / s, float(right) / s, float(y + height + 1) / s};
        x += width + 2;
    }
    atlasTexture_ = screen_.CreateTexture(atlas);
    fromSystemFont_ = true;
    SetCharacters(characters);
    // After SetCharacters builds the set, the map is made the identity, so a byte's slot is the
    // byte itself, matching how the glyph table was filled above.
    for (int i = 0; i < 256; ++i) charMap_[size_t(i)] = i;
}

void TOmegaBitmapFont::ConnectDevice() {
    // Rebuilds from the image list when there is one; without a list, the font falls back to
    // 12-point bold Arial with the GUI characters.
    fromSystemFont_ = false;
    SetOmegaImageIndex(imageIndex_);
    SetCharacters(characters_);
    if (imageList_ == nullptr) LoadFromSystemFont("Arial", GuiCharacters, 12, font_style::Bold);
}

void TOmegaBitmapFont::SetRed(uint8_t value) {
    // color_ holds alpha, red, green and blue from the top byte down; each setter replaces only
    // its own byte.
    color_ = (color_ & 0xFF00FFFF) | uint32_t(value) << 16;
}
void TOmegaBitmapFont::SetGreen(uint8_t value) {
    color_ = (color_ & 0xFFFF00FF) | uint32_t(value) << 8;
}
void TOmegaBitmapFont::SetBlue(uint8_t value) { color_ = (color_ & 0xFFFFFF00) | value; }
void TOmegaBitmapFont::SetAlpha(uint8_t value) {
    color_ = (color_ & 0x00FFFFFF) | uint32_t(value) << 24;
}

void TOmegaBitmapFont::TextOut(float x, float y, float angle, float scaleX, float scaleY,
                               uint32_t color, std::string_view text, int blendMode) {
    // An image-list font draws from its image's current texture and a system font from its own
    // atlas; with no texture, nothing is drawn.
    platform::TextureId texture = atlasTexture_;
    if (!fromSystemFont_) {
        const TImageListItem* image =
            imageList_ != nullptr ? imageList_->ImageList.Items(imageIndex_) : nullptr;
        texture = image != nullptr ? image->Texture : 0;
    }
    if (texture == 0) return;

    float startX = x, startY = y;
    if (PositionMode == TPositionMode::pmCenter) {
        // Centred text moves left by half its length in cells and up by a quarter cell: 5
        // characters of 10-pixel cells start 25 pixels left of x. The length counts bytes and uses
        // cellWidth_, not each glyph's width.
        startX = x - float(RoundEven(double(text.size()) * 0.5 * cellWidth_));
        startY = y - float(RoundEven(cellHeight_ * 0.25));
    }
    // -1 leaves the current blend mode in place.
    if (blendMode != -1) screen_.SetBlendMode(blendMode);

    // The whole text turns and scales about x + CenterX, y + CenterY, measured from the given
    // point, not from the centred start.
    const double centerX = double(x) + CenterX, centerY = double(y) + CenterY;
    float cx = startX, cy = startY;
    for (char ch : text) {
        const uint8_t c = static_cast<uint8_t>(ch);
        // A carriage return starts a new line at the start x, one cell height plus LineSpace
        // lower.
        if (c == '\r') {
            cx = startX;
            cy += float(cellHeight_ + LineSpace);
            continue;
        }
        const int slot = GlyphSlot(c);
        // Bytes with no slot are skipped without advancing.
        if (slot < 0) continue;
        const TGlyph& glyph = glyphs_[size_t(slot)];
        if (c == ' ') {
            cx += float(glyph.Width + Spacing);
            continue;
        }
        // Each quad reaches half a pixel past the glyph's width and height.
        const float right = cx + float(glyph.Width) + 0.5f;
        const float bottom = cy + float(glyph.Height) + 0.5f;
        platform::Vertex corners[4] = {{cx, cy, color, glyph.U0, glyph.V0},
                                       {right, cy, color, glyph.U1, glyph.V0},
                                       {right, bottom, color, glyph.U1, glyph.V1},
                                       {cx, bottom, color, glyph.U0, glyph.V1}};
        const double ownX = (cx + right) / 2.0, ownY = (cy + bottom) / 2.0;
        for (platform::Vertex& v : corners) {
            // CharRotation first turns each glyph about its own centre; then the angle and the
            // scale apply about the text's centre.
            if (CharRotation != 0) Transform(v.X, v.Y, ownX, ownY, CharRotation, 1, 1);
            Transform(v.X, v.Y, centerX, centerY, angle, double(scaleX) * atlasScale_,
                      double(scaleY) * atlasScale_);
        }
        screen_.DrawQuad(texture, corners, fontName_, c);
        cx += float(glyph.Width + Spacing);
    }
}

int TOmegaBitmapFont::BitmapTextWidth(std::string_view text) const {
    int width = 0;
    for (char ch : text) {
        const int slot = GlyphSlot(static_cast<uint8_t>(ch));
        // Sums each glyph's width scaled by ScaleX and rounded one by one; Spacing is not added,
        // and the result is at least 1, even for empty text.
        if (slot >= 0) width += RoundEven(glyphs_[size_t(slot)].Width * double(ScaleX));
    }
    return std::max(width, 1);
}

int TOmegaBitmapFont::BitmapTextHeight() const {
    // One cell height scaled by ScaleY and rounded, at least 1; line breaks and LineSpace are not
    // counted.
    return std::max(RoundEven(cellHeight_ * double(ScaleY)), 1);
}

}  // namespace engine
