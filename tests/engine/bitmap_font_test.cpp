// The bitmap font: character maps, widths, the image and system-font sources, drawing.
#include "engine/bitmap_font.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui_characters.h"
#include "fake_platform.h"

using namespace engine;
using enginetest::FakePlatform;

namespace {

struct Fixture {
    FakePlatform screen;
    TOmegaImageList images{&screen};
    TOmegaBitmapFont font{screen, &images};
};

TEST(BitmapFont, GuiCharacters) {
    EXPECT_EQ(GuiCharacters.substr(0, 3), " !\"");
    EXPECT_EQ(GuiCharacters[32], '@');
    EXPECT_EQ(uint8_t(GuiCharacters[33]), 0xDF);  // capital Ya
    EXPECT_EQ(uint8_t(GuiCharacters[62]), 0xA8);  // capital Yo
    EXPECT_EQ(GuiCharacters.substr(66, 6), "[\\]^_`");
    EXPECT_EQ(uint8_t(GuiCharacters[104]), 0xFD);  // small E
    EXPECT_EQ(GuiCharacters.substr(105, 4), "{|}~");
    // The Latin letters follow, so every older character keeps its slot.
    EXPECT_EQ(GuiCharacters.substr(109, 26), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(GuiCharacters.substr(135), "abcdefghijklmnopqrstuvwxyz");
    for (int c = 0; c < 256; ++c) {
        const bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (latin) {
            EXPECT_TRUE(IsGuiCharacter(uint8_t(c))) << c;
        }
        // Everything but the bar can be typed.
        EXPECT_EQ(IsTypedCharacter(uint8_t(c)), IsGuiCharacter(uint8_t(c)) && c != '|') << c;
    }
    EXPECT_FALSE(IsGuiCharacter(0x80));
}

TEST(BitmapFont, CharMapOfTheDefaultAndGivenSets) {
    Fixture f;
    EXPECT_EQ(f.font.GlyphSlot('A'), 109);
    EXPECT_EQ(f.font.GlyphSlot('b'), 136);
    EXPECT_EQ(f.font.GlyphSlot(0x80), -1);
    EXPECT_EQ(f.font.GlyphSlot('@'), 32);
    EXPECT_EQ(f.font.GlyphSlot(' '), 0);
    EXPECT_EQ(f.font.GlyphSlot(0xDF), 33);

    f.font.SetCharacters("xyzxq");  // first occurrence wins; no space in it
    EXPECT_EQ(f.font.CharMap()['x'], 0);
    EXPECT_EQ(f.font.CharMap()['q'], 4);
    EXPECT_EQ(f.font.CharMap()[' '], 0);
    EXPECT_EQ(f.font.GlyphSlot('@'), -1);
}

TEST(BitmapFont, ImageSource) {
    Fixture f;
    TImageListItem& cells = f.images.ImageList.Add();
    cells.Name = "letters";
    cells.SetPicture({TGraphicClass::PNGObject, {16, 20, platform::PixelVector(320, 1)}, {}, {}});
    cells.SetTileWidth(8);
    cells.SetTileHeight(10);  // 2 x 2 cells
    ASSERT_FALSE(f.images.CreateTextures());
    f.font.SetOmegaImageIndex(0);
    EXPECT_EQ(f.font.FontName(), "letters");
    EXPECT_FALSE(f.font.FromSystemFont());
    EXPECT_EQ(f.font.CellHeight(), 10);
    const TGlyph& third = f.font.Glyphs()[3];
    EXPECT_FLOAT_EQ(third.U0, 0.5f);
    EXPECT_FLOAT_EQ(third.V0, 10.0f / 32);
    const TGlyph& beyond = f.font.Glyphs()[200];  // the cell after the last one
    EXPECT_FLOAT_EQ(beyond.U0, 0);
    EXPECT_FLOAT_EQ(beyond.V0, 20.0f / 32);
    EXPECT_EQ(beyond.Width, 8);

    f.font.SetOmegaImageIndex(5);  // no such image: stored, nothing else
    EXPECT_EQ(f.font.OmegaImageIndex(), 5);
    EXPECT_EQ(f.font.FontName(), "letters");
    f.font.SetOmegaImageIndex(-1);
    EXPECT_EQ(f.font.OmegaImageIndex(), 5);

    // Text from the image source: '!' is slot 1, drawn with the image's texture.
    f.font.SetOmegaImageIndex(0);
    f.font.TextOut(10, 20, 0, 1, 1, 0xFF0000FF, "!\x80!", 0);
    ASSERT_EQ(f.screen.Quads.size(), 2u);
    EXPECT_EQ(f.screen.Quads[0].Texture, cells.Texture);
    EXPECT_FLOAT_EQ(f.screen.Quads[1].Corners[0].X, 18);  // 0x80 has no glyph and no width
    EXPECT_EQ(f.screen.Quads[1].Corners[0].Color, 0xFF0000FFu);
}

TEST(BitmapFont, AtlasSides) {
    EXPECT_EQ(AtlasSide(109, 20, false), 256);
    EXPECT_EQ(AtlasSide(109, 24, false), 512);
    EXPECT_EQ(AtlasSide(109, 26, false), 512);
    EXPECT_EQ(AtlasSide(109, 40, false), 512);
    EXPECT_EQ(AtlasSide(109, 41, false), 1024);
    // Fixed cells: the smallest power of two not below round(sqrt(2 x 109 x 25^2)) = 369.
    EXPECT_EQ(AtlasSide(109, 24, true), 512);
    EXPECT_EQ(AtlasSide(1, 1, true), 4);  // sqrt(8) = 2.83 -> 3

    Fixture f;
    f.font.LoadFromSystemFont("DS Zombie Cyr", GuiCharacters, 20, 0);
    EXPECT_EQ(f.font.AtlasSize(), 256);
    f.font.LoadFromSystemFont("DS Zombie Cyr", GuiCharacters, 24, 0);
    EXPECT_EQ(f.font.AtlasSize(), 512);
    EXPECT_EQ(f.screen.Textures.size(), 1u);  // the old atlas was released
    // Too big for the display: scaled down to its limit.
    f.font.LoadFromSystemFont("Mono", std::string(250, 'x'), 400, font_style::FixedCells);
    EXPECT_EQ(f.font.AtlasSize(), MaxTextureSide);
    EXPECT_LT(f.font.AtlasScale(), 1.0f);
}

TEST(BitmapFont, SystemFontAtlas) {
    Fixture f;
    f.font.LoadFromSystemFont("DS Zombie Cyr", GuiCharacters, 24, 0);
    EXPECT_TRUE(f.font.FromSystemFont());
    EXPECT_EQ(f.font.FontName(), "DS Zombie Cyr");
    EXPECT_EQ(f.screen.Fonts.back().Points, 24);
    EXPECT_EQ(f.font.CellWidth(), 10);      // the extent of "a"
    EXPECT_EQ(f.font.CellHeight(), 28);     // points + 4 in the fake
    EXPECT_EQ(f.font.CharMap()['@'], '@');  // identity once built
    EXPECT_EQ(f.font.GlyphSlot(0x80), -1);  // still outside the set

    // Placed in set order, 2 px apart; the coverage kept in four bits of alpha.
    const float side = 512;
    const TGlyph& space = f.font.Glyphs()[' '];
    const TGlyph& bang = f.font.Glyphs()['!'];
    EXPECT_EQ(space.Width, FakePlatform::GlyphWidth(' '));
    EXPECT_FLOAT_EQ(space.U1, float(space.Width + 1) / side);
    EXPECT_FLOAT_EQ(space.V1, 29.0f / side);
    EXPECT_FLOAT_EQ(bang.U0, float(space.Width + 2) / side);
    const platform::Picture& atlas = f.screen.Textures.at(f.font.AtlasTexture());
    EXPECT_EQ(atlas.Pixels[0], 0x77FFFFFFu);  // half covered: 0x7F -> 7 of 15
    EXPECT_EQ(atlas.Pixels[1], 0xFFFFFFFFu);
    EXPECT_EQ(atlas.Pixels[size_t(space.Width)], 0u);  // the gap between glyphs

    // A row that would overflow starts again at the left, one glyph height and 2 px lower.
    bool wrapped = false;
    for (char c : GuiCharacters.substr(1)) {
        const TGlyph& g = f.font.Glyphs()[uint8_t(c)];
        if (g.U0 == 0) {
            EXPECT_FLOAT_EQ(g.V0, 30.0f / side);
            wrapped = true;
            break;
        }
    }
    EXPECT_TRUE(wrapped);
}

TEST(BitmapFont, MissingSystemFontKeepsTheTables) {
    Fixture f;
    f.font.LoadFromSystemFont("DS Zombie Cyr", GuiCharacters, 24, 0);
    const TGlyph before = f.font.Glyphs()['!'];
    f.screen.FailFonts = true;
    f.font.LoadFromSystemFont("Nonexistent", GuiCharacters, 20, 0);
    EXPECT_EQ(f.font.FontName(), "Nonexistent");
    EXPECT_TRUE(f.font.FromSystemFont());
    EXPECT_FLOAT_EQ(f.font.Glyphs()['!'].U0, before.U0);
    EXPECT_EQ(f.font.AtlasSize(), 256);
    ASSERT_NE(f.font.AtlasTexture(), 0u);
    EXPECT_EQ(f.screen.Textures.at(f.font.AtlasTexture()).Pixels[0], 0u);  // empty
}

TEST(BitmapFont, ConnectDeviceReturnsToTheImageSource) {
    Fixture f;
    TImageListItem& cells = f.images.ImageList.Add();
    cells.Name = "font image";
    cells.SetPicture({TGraphicClass::PNGObject, {8, 8, platform::PixelVector(64, 1)}, {}, {}});
    ASSERT_FALSE(f.images.CreateTextures());
    f.font.LoadFromSystemFont("DS Zombie Cyr", GuiCharacters, 24, 0);
    f.font.ConnectDevice();
    EXPECT_FALSE(f.font.FromSystemFont());
    EXPECT_EQ(f.font.FontName(), "font image");
    EXPECT_EQ(f.font.AtlasTexture(), 0u);
    EXPECT_EQ(f.font.CharMap()['!'], 1);

    FakePlatform screen;
    TOmegaBitmapFont alone(screen, nullptr);
    alone.ConnectDevice();
    EXPECT_EQ(alone.FontName(), "Arial");
    EXPECT_EQ(screen.Fonts.back().Points, 12);
    EXPECT_EQ(screen.Fonts.back().Style, font_style::Bold);
}

TEST(BitmapFont, WidthsAndHeight) {
    Fixture f;
    f.font.LoadFromSystemFont("DS Zombie Cyr", GuiCharacters, 24, 0);
    EXPECT_EQ(f.font.BitmapTextWidth(""), 1);
    EXPECT_EQ(f.font.BitmapTextWidth("\x80\x81"), 1);  // no glyphs
    const int bang = FakePlatform::GlyphWidth('!'), quote = FakePlatform::GlyphWidth('"');
    EXPECT_EQ(f.font.BitmapTextWidth("!\"\x80!"), 2 * bang + quote);
    f.font.ScaleX = 0.5f;  // halves round to even
    EXPECT_EQ(f.font.BitmapTextWidth("!"), int(std::nearbyint(bang * 0.5)));
    EXPECT_EQ(f.font.BitmapTextHeight(), 28);
    f.font.ScaleY = 0.25f;
    EXPECT_EQ(f.font.BitmapTextHeight(), 7);
    f.font.ScaleY = 0.01f;
    EXPECT_EQ(f.font.BitmapTextHeight(), 1);
}

TEST(BitmapFont, TextOutLayout) {
    Fixture f;
    f.font.LoadFromSystemFont("DS Zombie Cyr", GuiCharacters, 24, 0);
    f.font.Spacing = 3;
    const int bang = FakePlatform::GlyphWidth('!'), space = FakePlatform::GlyphWidth(' ');
    f.font.TextOut(100, 50, 0, 1, 1, 0xFFFFFFFF, "! !\r!", 0);
    ASSERT_EQ(f.screen.Quads.size(), 3u);
    const auto& first = f.screen.Quads[0];
    EXPECT_EQ(first.Label, "DS Zombie Cyr");
    EXPECT_EQ(first.Frame, '!');
    EXPECT_FLOAT_EQ(first.Corners[0].X, 100);
    EXPECT_FLOAT_EQ(first.Corners[2].X, 100 + bang + 0.5f);
    EXPECT_FLOAT_EQ(first.Corners[2].Y, 50 + 28 + 0.5f);
    EXPECT_FLOAT_EQ(f.screen.Quads[1].Corners[0].X, float(100 + bang + 3 + space + 3));
    EXPECT_FLOAT_EQ(f.screen.Quads[2].Corners[0].X, 100);  // CR: back to the start, a line down
    EXPECT_FLOAT_EQ(f.screen.Quads[2].Corners[0].Y, 50 + 28 + 10);

    // Centred, scaled about the given point.
    f.screen.Quads.clear();
    f.font.PositionMode = TPositionMode::pmCenter;
    f.font.TextOut(100, 50, 0, 2, 2, 0xFFFFFFFF, "!!", -1);
    // start: x - round(2 x 0.5 x 10) = 90, y - round(28 x 0.25) = 43; doubled about (100, 50)
    EXPECT_FLOAT_EQ(f.screen.Quads[0].Corners[0].X, 80);
    EXPECT_FLOAT_EQ(f.screen.Quads[0].Corners[0].Y, 36);
}

}  // namespace
