// The GUI's font: 256 glyph slots taken either from the cells of an image of the image library or
// from a system font rendered into an atlas texture of its own. The edit fields draw their text
// with it, glyph by glyph.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/image_list.h"
#include "platform/platform.h"

namespace engine {

// The largest texture side the display takes; a bigger atlas is scaled down to it.
inline constexpr int MaxTextureSide = 4096;

enum class TPositionMode : uint8_t { pmTopLeft, pmCenter };

// LoadFromSystemFont's style flags.
namespace font_style {
constexpr int Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8, NoAntialias = 16, FixedCells = 32;
}

struct TGlyph {
    int Width = 0, Height = 0;
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
};

class TOmegaBitmapFont {
public:
    TOmegaBitmapFont(platform::Platform& screen, TOmegaImageList* imageList);
    ~TOmegaBitmapFont();
    TOmegaBitmapFont(const TOmegaBitmapFont&) = delete;
    TOmegaBitmapFont& operator=(const TOmegaBitmapFont&) = delete;

    // The image's name or the system face.
    const std::string& FontName() const { return fontName_; }

    // Image source: cell i of the image is slot i. A negative index is ignored.
    void SetOmegaImageIndex(int index);
    int OmegaImageIndex() const { return imageIndex_; }
    void SetOmegaImageList(TOmegaImageList* imageList);
    TOmegaImageList* OmegaImageList() const { return imageList_; }

    // Character i of the text maps to slot i (first occurrence wins); empty means GuiCharacters.
    void SetCharacters(std::string_view characters);
    const std::string& Characters() const { return characters_; }

    // System-font source: renders `characters` of the face into the atlas (style: font_style).
    void LoadFromSystemFont(const std::string& face, std::string_view characters, int points,
                            int style);
    // The display has (again) made its device: back on the image source; without an image
    // library, a small system font.
    void ConnectDevice();

    void SetRed(uint8_t value);
    void SetGreen(uint8_t value);
    void SetBlue(uint8_t value);
    void SetAlpha(uint8_t value);
    // Alpha << 24 | Red << 16 | Green << 8 | Blue.
    uint32_t Color() const { return color_; }

    int LineSpace = 10;
    float CenterX = 0, CenterY = 0;
    float ScaleX = 1, ScaleY = 1;
    float Rotation = 0, CharRotation = 0;  // degrees
    int Spacing = 0;
    TPositionMode PositionMode = TPositionMode::pmTopLeft;

    // Draws text (Windows-1251); CR starts a new line. Blend mode -1 keeps the screen's mode.
    void TextOut(float x, float y, float angle, float scaleX, float scaleY, uint32_t color,
                 std::string_view text, int blendMode);
    // Sum of the glyph widths times ScaleX, at least 1.
    int BitmapTextWidth(std::string_view text) const;
    // CellHeight times ScaleY, at least 1.
    int BitmapTextHeight() const;

    // The font's inner tables, for the GUI and the tests.
    const std::array<TGlyph, 256>& Glyphs() const { return glyphs_; }
    const std::array<int, 256>& CharMap() const { return charMap_; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    bool FromSystemFont() const { return fromSystemFont_; }
    platform::TextureId AtlasTexture() const { return atlasTexture_; }
    int AtlasSize() const { return atlasSize_; }
    float AtlasScale() const { return atlasScale_; }
    // The glyph slot of a character, or -1 when the font has none for it.
    int GlyphSlot(uint8_t character) const;

private:
    void ReleaseAtlas();

    platform::Platform& screen_;
    TOmegaImageList* imageList_ = nullptr;
    int imageIndex_ = 0;
    std::string fontName_;
    std::string characters_;  // as set; empty means GuiCharacters
    std::array<TGlyph, 256> glyphs_{};
    std::array<int, 256> charMap_{};
    int cellWidth_ = 0, cellHeight_ = 0;
    bool fromSystemFont_ = false;
    platform::TextureId atlasTexture_ = 0;
    int atlasSize_ = 0;
    float atlasScale_ = 1;
    uint32_t color_ = 0xFFFFFFFF;
};

// The atlas side LoadFromSystemFont picks before the display's limit applies.
int AtlasSide(int characterCount, int points, bool fixedCells);

}  // namespace engine
