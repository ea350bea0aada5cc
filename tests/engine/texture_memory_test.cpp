// An image with a texture keeps one copy of its pixels, the stored one; releasing the texture and
// making it again gives the same texture and the same stored pixels.
#include <gtest/gtest.h>

#include "engine/image_list.h"
#include "fake_platform.h"
#include "oil_stream.h"

namespace {

using namespace engine;

TEST(TextureMemory, TheKeyedPixelsAreKeptOnceAndMakeTheSameTextureAgain) {
    // A keyed picture whose width is not a power of two: keyed pixels and padding both read 0.
    platform::Picture picture = enginetest::Solid(3, 2, 0xFF102030);
    picture.Pixels[1] = 0xFFFF00FF;  // the key
    picture.Pixels[5] = 0x80FF00FF;  // the key's colour, not opaque: kept
    enginetest::FakePlatform screen;
    TOmegaImageList library(&screen);
    TImageListItem& image = library.ImageList.Add();
    image.SetPicture({TGraphicClass::Bitmap, picture, {}});
    image.Transparent = true;
    ASSERT_TRUE(ColorFromIdent("clFuchsia", image.TransparentColor));

    ASSERT_FALSE(library.CreateTextures());
    const platform::Picture first = screen.Textures.at(image.Texture);
    EXPECT_EQ(first.Pixels, (std::vector<uint32_t>{0xFF102030, 0, 0xFF102030, 0,  //
                                                   0xFF102030, 0xFF102030, 0x80FF00FF, 0}));
    EXPECT_TRUE(image.Picture.Pixels.Pixels.empty());  // handed to Stored
    EXPECT_EQ(image.Picture.Width(), 3);
    EXPECT_EQ(image.Picture.Height(), 2);
    EXPECT_EQ(image.StoredPixel(1, 0), 0u);
    EXPECT_EQ(image.StoredPixel(2, 1), 0x80FF00FFu);

    // Made again with nothing changed: the picture keeps its sizes and frames.
    ASSERT_FALSE(library.CreateTextures());
    EXPECT_EQ(image.PictureWidth, 3);
    EXPECT_EQ(image.FrameCount(), 1);

    library.ReleaseTextures(true);
    EXPECT_EQ(image.Texture, 0u);
    ASSERT_FALSE(library.CreateTextures());
    ASSERT_NE(image.Texture, 0u);
    EXPECT_EQ(screen.Textures.at(image.Texture).Pixels, first.Pixels);
    EXPECT_EQ(image.StoredPixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.StoredPixel(1, 0), 0u);
    EXPECT_EQ(image.StoredPixel(2, 1), 0x80FF00FFu);
}

TEST(TextureMemory, APictureWhoseTextureFailedKeepsItsPixels) {
    enginetest::FakePlatform screen;
    TOmegaImageList library(&screen);
    TImageListItem& image = library.ImageList.Add();
    image.SetPicture({TGraphicClass::PNGObject, enginetest::Solid(4, 4, 0xFF00FF00), {}});
    screen.FailTextures = true;
    EXPECT_TRUE(library.CreateTextures());
    EXPECT_EQ(image.Picture.Pixels.Pixels.size(), 16u);
    screen.FailTextures = false;
    ASSERT_FALSE(library.CreateTextures());
    EXPECT_EQ(image.StoredPixel(3, 3), 0xFF00FF00u);
}

}  // namespace
