// A picture read from a file gives its pixels to its texture, which then holds the only copy, and
// keeps one bit a pixel for the pixel test; its bytes decode it again when the texture is remade.
// Pictures decoded behind the first screen get their textures in collection order.
#include <gtest/gtest.h>

#include "engine/image_list.h"
#include "fake_platform.h"
#include "oil_stream.h"

namespace {

using namespace engine;

// A 3 x 2 picture whose width is not a power of two, with one keyed pixel and one pixel of the
// key's colour that is not opaque (kept).
platform::Picture KeyedPicture() {
    platform::Picture picture = enginetest::Solid(3, 2, 0xFF102030);
    picture.Pixels[1] = 0xFFFF00FF;
    picture.Pixels[5] = 0x80FF00FF;
    return picture;
}

// The keyed picture as a PNG (whose alpha is kept), the same as a bitmap without a key.
enginetest::OilStream KeyedStream() {
    enginetest::OilStream s;
    s.Begin().BeginItem().Name("keyed").Picture("TPNGObject", platform::EncodePng(KeyedPicture()));
    s.IntProp("TileHeight", 2).IntProp("TileWidth", 3);
    s.Ident("TransparentColor", "clFuchsia").Ident("Transparent", "True").EndItem();
    s.BeginItem().Name("plain").Bitmap(enginetest::MakeBmp(KeyedPicture())).EndItem().End();
    return s;
}

TEST(TextureMemory, TheTextureHoldsTheOnlyCopyAndIsMadeAgainFromTheBytes) {
    enginetest::FakePlatform screen;
    TOmegaImageList library(&screen);
    const enginetest::OilStream s = KeyedStream();
    ASSERT_FALSE(library.ImageList.LoadFromStream(s.Bytes));
    TImageListItem& image = *library.FindImage("keyed");
    ASSERT_FALSE(library.CreateTextures());

    const platform::Picture first = screen.Textures.at(image.Texture);
    EXPECT_EQ(first.Pixels, (platform::PixelVector{0xFF102030, 0, 0xFF102030, 0,  //
                                                   0xFF102030, 0xFF102030, 0x80FF00FF, 0}));
    EXPECT_TRUE(image.Picture.Pixels.Pixels.empty());
    EXPECT_EQ(image.Picture.Width(), 3);
    EXPECT_EQ(image.Picture.Height(), 2);
    const bool solid[2][4] = {{true, false, true, false}, {true, true, true, false}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.Solid(x, y), solid[y][x]) << x << "," << y;

    // Made again with nothing changed: the picture keeps its sizes and frames.
    ASSERT_FALSE(library.CreateTextures());
    EXPECT_EQ(image.PictureWidth, 3);
    EXPECT_EQ(image.FrameCount(), 1);

    library.ReleaseTextures(true);
    EXPECT_EQ(image.Texture, 0u);
    EXPECT_FALSE(image.Solid(0, 0));
    ASSERT_FALSE(library.CreateTextures());
    ASSERT_NE(image.Texture, 0u);
    EXPECT_EQ(screen.Textures.at(image.Texture).Pixels, first.Pixels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.Solid(x, y), solid[y][x]) << x << "," << y;
}

TEST(TextureMemory, APictureWithoutBytesKeepsItsPixelsAlsoWhenItsTextureFails) {
    enginetest::FakePlatform screen;
    TOmegaImageList library(&screen);
    TImageListItem& image = library.ImageList.Add();
    image.SetPicture({TGraphicClass::PNGObject, enginetest::Solid(4, 4, 0xFF00FF00), {}, {}});
    screen.FailTextures = true;
    EXPECT_TRUE(library.CreateTextures());
    EXPECT_EQ(image.Picture.Pixels.Pixels.size(), 16u);
    screen.FailTextures = false;
    ASSERT_FALSE(library.CreateTextures());
    EXPECT_EQ(image.Picture.Pixels.Pixels.size(), 16u);
    EXPECT_TRUE(image.Solid(3, 3));
}

TEST(TextureMemory, PicturesDecodedBehindGetTheSameTexturesInCollectionOrder) {
    const enginetest::OilStream s = KeyedStream();
    enginetest::FakePlatform now;
    TOmegaImageList atOnce(&now);
    ASSERT_FALSE(atOnce.ImageList.LoadFromStream(s.Bytes));
    ASSERT_FALSE(atOnce.CreateTextures());

    enginetest::FakePlatform screen;
    TOmegaImageList library(&screen);
    ASSERT_FALSE(library.ImageList.LoadFromStream(s.Bytes, Decoding::Behind));
    TImageListItem& keyed = *library.FindImage("keyed");
    TImageListItem& plain = *library.FindImage("plain");
    EXPECT_FALSE(keyed.Picture.Decoded());
    TImageListItem* const first[] = {&plain};
    ASSERT_FALSE(library.ImageList.DecodeBehind(first));
    EXPECT_TRUE(keyed.Awaited());
    EXPECT_FALSE(plain.Awaited());
    ASSERT_FALSE(library.CreateTextures());
    EXPECT_EQ(keyed.Texture, 0u);  // made once decoded
    ASSERT_NE(plain.Texture, 0u);

    ASSERT_FALSE(library.MakeDecodedTextures(true));
    EXPECT_FALSE(keyed.Awaited());
    ASSERT_NE(keyed.Texture, 0u);
    EXPECT_EQ(screen.Textures.at(keyed.Texture).Pixels,
              now.Textures.at(atOnce.FindImage("keyed")->Texture).Pixels);
    EXPECT_EQ(screen.Textures.at(plain.Texture).Pixels,
              now.Textures.at(atOnce.FindImage("plain")->Texture).Pixels);
    EXPECT_TRUE(keyed.Solid(0, 0));
    EXPECT_FALSE(keyed.Solid(1, 0));

    // A texture asked for before its picture is decoded waits for it.
    ASSERT_FALSE(library.ImageList.LoadFromStream(s.Bytes, Decoding::Behind));
    ASSERT_FALSE(library.ImageList.DecodeBehind({}));
    TImageListItem& late = *library.ImageList.Items(1);
    ASSERT_TRUE(late.Awaited());
    ASSERT_FALSE(library.CreateTexture(late));
    EXPECT_NE(late.Texture, 0u);
    EXPECT_NE(library.ImageList.Items(0)->Texture, 0u);  // the one before it came first
}

// A big picture is let go when its screen is left and made again ahead of need from its bytes,
// the same texture and the same solid pixels; drawn before it is made, the draw makes it, late.
TEST(TextureMemory, ReleasedPicturesAreMadeAgainAheadOfNeedOrWhenDrawn) {
    const enginetest::OilStream s = KeyedStream();
    enginetest::FakePlatform now;
    TOmegaImageList atOnce(&now);
    ASSERT_FALSE(atOnce.ImageList.LoadFromStream(s.Bytes));
    ASSERT_FALSE(atOnce.CreateTextures());
    const platform::PixelVector keyedPixels =
        now.Textures.at(atOnce.FindImage("keyed")->Texture).Pixels;

    enginetest::FakePlatform screen;
    TOmegaImageList library(&screen);
    ASSERT_FALSE(library.ImageList.LoadFromStream(s.Bytes, Decoding::Behind));
    TImageListItem& keyed = *library.FindImage("keyed");
    TImageListItem& plain = *library.FindImage("plain");
    TImageListItem* const later[] = {&keyed};
    ASSERT_FALSE(library.ImageList.DecodeBehind({}, later));
    EXPECT_TRUE(keyed.Released());
    EXPECT_FALSE(keyed.Awaited());
    ASSERT_FALSE(library.CreateTextures());
    ASSERT_FALSE(library.MakeDecodedTextures(true));
    EXPECT_NE(plain.Texture, 0u);
    EXPECT_EQ(keyed.Texture, 0u);
    EXPECT_FALSE(keyed.Picture.Decoded());

    // Drawn while let go: the draw makes it.
    library.DrawFrame(&keyed, 0, 0, 0);
    EXPECT_EQ(library.LateTextures(), 1);
    ASSERT_NE(keyed.Texture, 0u);
    EXPECT_EQ(screen.Textures.at(keyed.Texture).Pixels, keyedPixels);
    EXPECT_FALSE(keyed.Released());

    library.ReleaseTexture(keyed);
    EXPECT_EQ(keyed.Texture, 0u);
    EXPECT_FALSE(keyed.Solid(0, 0));
    EXPECT_TRUE(keyed.Released());
    library.ReleaseTexture(plain);  // a bitmap's bytes are kept too
    EXPECT_EQ(plain.Texture, 0u);

    // Wanted again: made ahead, before anything draws it.
    TImageListItem* const wanted[] = {&keyed, &plain};
    library.ImageList.DecodeAhead(wanted);
    EXPECT_TRUE(keyed.Awaited());
    ASSERT_FALSE(library.MakeDecodedTextures(true));
    ASSERT_NE(keyed.Texture, 0u);
    EXPECT_EQ(screen.Textures.at(keyed.Texture).Pixels, keyedPixels);
    EXPECT_TRUE(keyed.Solid(0, 0));
    EXPECT_FALSE(keyed.Solid(1, 0));
    EXPECT_NE(plain.Texture, 0u);
    library.DrawFrame(&keyed, 0, 0, 0);
    EXPECT_EQ(library.LateTextures(), 1);

    // Let go again while being made ahead: its pixels are dropped when they come.
    library.ReleaseTexture(keyed);
    library.ImageList.DecodeAhead(wanted);
    library.ReleaseTexture(keyed);
    ASSERT_FALSE(library.MakeDecodedTextures(true));
    EXPECT_EQ(keyed.Texture, 0u);
    EXPECT_FALSE(keyed.Picture.Decoded());
    EXPECT_TRUE(keyed.Released());
}

}  // namespace
