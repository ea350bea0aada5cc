// The headless software raster: the same quads the real game draws, as pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/headless.h"

namespace platform {
namespace {

constexpr uint32_t kBackground = 0xFF000040;

// A quad as the engine sends it: left and top edges half a pixel before (x, y), the right and
// bottom edges on x + w and y + h.
void Corners(Vertex (&corners)[4], float x, float y, float w, float h, uint32_t color,
             bool mirror = false) {
    const float u0 = mirror ? 1.f : 0.f, u1 = mirror ? 0.f : 1.f;
    corners[0] = {x - 0.5f, y - 0.5f, color, u0, 0};
    corners[1] = {x + w, y - 0.5f, color, u1, 0};
    corners[2] = {x + w, y + h, color, u1, 1};
    corners[3] = {x - 0.5f, y + h, color, u0, 1};
}

uint32_t At(const Picture& frame, int x, int y) {
    return frame.Pixels[static_cast<size_t>(y) * frame.Width + x];
}

// Channels may differ by one step of rounding between blenders.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = actual >> shift & 0xFF, e = expected >> shift & 0xFF;
        if (std::abs(a - e) > 2) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X is not near 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class Raster : public ::testing::Test {
protected:
    void SetUp() override {
        screen.SetRaster(true);
        // 4x4: a distinct opaque colour per texel, and one half-transparent red texel.
        Picture picture{4, 4, {}};
        for (uint32_t i = 0; i < 16; ++i) picture.Pixels.push_back(0xFF000000u | (i * 16) << 8 | i);
        picture.Pixels[5] = 0x80FF0000;
        texture = screen.CreateTexture(picture);
    }
    Picture Frame(const Vertex (&corners)[4], TextureId which) {
        screen.ClearScreen(kBackground);
        screen.BeginScene();
        screen.DrawQuad(which, corners, "test", 0);
        screen.EndScene();
        return screen.LastFrame();
    }
    static uint32_t Texel(int x, int y) {
        return 0xFF000000u | (y * 4 + x) * 16 << 8 | (y * 4 + x);
    }

    HeadlessPlatform screen;
    TextureId texture = 0;
};

TEST_F(Raster, AQuadCoversExactlyItsPixelsWithItsTexels) {
    Vertex corners[4];
    Corners(corners, 10, 20, 4, 4, 0xFFFFFFFF);
    const Picture frame = Frame(corners, texture);
    ASSERT_EQ(frame.Width, 800);
    ASSERT_EQ(frame.Height, 600);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (x == 1 && y == 1) continue;  // the half-transparent one
            EXPECT_EQ(At(frame, 10 + x, 20 + y), Texel(x, y)) << x << "," << y;
        }
    }
    // Mode 0 over the background: half red, half the background's blue.
    EXPECT_TRUE(Near(At(frame, 11, 21), 0xFF800020));
    for (auto [x, y] : {std::pair{9, 20}, {14, 20}, {10, 19}, {10, 24}, {14, 24}})
        EXPECT_EQ(At(frame, x, y), kBackground) << x << "," << y;
}

// Quads with corners of different colours, and turned quads, take SDL's triangle path, whose
// texel sampling is coarser; they must still cover exactly the same pixels.
TEST_F(Raster, TriangleQuadsCoverTheSamePixels) {
    Vertex shaded[4];
    Corners(shaded, 10, 20, 4, 4, 0xFFFFFFFF);
    shaded[3].Color = 0xFFFFFFFE;
    Vertex turned[4];
    // A quarter turn clockwise about the middle of the quad's outline, which runs from 9.5 to 14
    // across and from 19.5 to 24 down: the turned quad has the same outline.
    for (int i = 0; i < 4; ++i) {
        turned[i] = shaded[i];
        turned[i].Color = 0xFFFFFFFF;
        turned[i].X = 11.75f - (shaded[i].Y - 21.75f);
        turned[i].Y = 21.75f + (shaded[i].X - 11.75f);
    }
    for (const auto* corners : {&shaded, &turned}) {
        const Picture frame = Frame(*corners, texture);
        for (int y = 19; y <= 24; ++y) {
            for (int x = 9; x <= 14; ++x) {
                const bool inside = x >= 10 && x < 14 && y >= 20 && y < 24;
                EXPECT_EQ(At(frame, x, y) != kBackground, inside) << x << "," << y;
            }
        }
    }
    // The picture's top-left corner is where the turn takes it: top right.
    EXPECT_EQ(At(Frame(turned, texture), 13, 20), Texel(0, 0));
}

TEST_F(Raster, AMirroredQuadSwapsItsColumns) {
    Vertex corners[4];
    Corners(corners, 100, 50, 4, 4, 0xFFFFFFFF, true);
    const Picture frame = Frame(corners, texture);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(At(frame, 100, 50 + y), Texel(3, y));
        EXPECT_EQ(At(frame, 103, 50 + y), Texel(0, y));
    }
}

TEST_F(Raster, ScaledQuadsRepeatTexels) {
    Vertex corners[4];
    Corners(corners, 0, 0, 8, 8, 0xFFFFFFFF);
    const Picture frame = Frame(corners, texture);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x / 2 != 1 || y / 2 != 1) {
                EXPECT_EQ(At(frame, x, y), Texel(x / 2, y / 2)) << x << "," << y;
            }
}

TEST_F(Raster, CornerColoursAndTheTintMultiply) {
    Vertex corners[4];
    Corners(corners, 10, 10, 4, 4, 0xFF808080);
    Picture frame = Frame(corners, texture);
    EXPECT_TRUE(Near(At(frame, 13, 13), 0xFF000000u | ((Texel(3, 3) & 0xFFFF) >> 1 & 0x7F7F)));

    screen.SetTint(128, 255, 0);
    Corners(corners, 10, 10, 4, 4, 0xFFFFFFFF);
    frame = Frame(corners, 0);  // a quad of plain colour
    EXPECT_TRUE(Near(At(frame, 12, 12), 0xFF80FF00));
    EXPECT_EQ(At(frame, 15, 12), kBackground);
}

TEST_F(Raster, AdditiveAndModulatingModes) {
    Vertex corners[4];
    Corners(corners, 10, 10, 4, 4, 0x80FF0000);
    screen.SetBlendMode(2);  // source alpha, one
    EXPECT_TRUE(Near(At(Frame(corners, 0), 11, 11), 0xFF800040));
    screen.SetBlendMode(5);  // zero, source colour
    Corners(corners, 10, 10, 4, 4, 0xFFFFFF80);
    EXPECT_TRUE(Near(At(Frame(corners, 0), 11, 11), 0xFF000020));
    screen.SetBlendMode(12);  // the software renderer has no such sum: alpha blending
    Corners(corners, 10, 10, 4, 4, 0xFF123456);
    EXPECT_EQ(At(Frame(corners, 0), 11, 11), 0xFF123456u);
}

TEST_F(Raster, AScreenshotHoldsTheFrame) {
    Vertex corners[4];
    Corners(corners, 10, 20, 4, 4, 0xFFFFFFFF);
    const Picture frame = Frame(corners, texture);
    const std::string path = std::string(QUORVEL_BINARY_DIR) + "/platform-test-shot.png";
    std::string error;
    ASSERT_TRUE(screen.SavePng(frame, path, error)) << error;
    Picture loaded;
    ASSERT_TRUE(LoadPictureFile(path, loaded, error)) << error;
    EXPECT_EQ(loaded.Pixels, frame.Pixels);
}

TEST_F(Raster, TexturesMadeBeforeTheRasterAreDrawnToo) {
    HeadlessPlatform late;
    const TextureId id = late.CreateTexture(Picture{1, 1, {0xFF00FF00}});
    late.SetRaster(true);
    Vertex corners[4];
    Corners(corners, 5, 5, 1, 1, 0xFFFFFFFF);
    late.BeginScene();
    late.DrawQuad(id, corners, "late", 0);
    late.EndScene();
    EXPECT_EQ(At(late.LastFrame(), 5, 5), 0xFF00FF00u);
    late.DestroyTexture(id);
    late.ClearScreen(0);
    late.BeginScene();
    late.DrawQuad(id, corners, "gone", 0);  // a destroyed texture draws nothing
    late.EndScene();
    EXPECT_EQ(At(late.LastFrame(), 5, 5), 0xFF000000u);
}

}  // namespace
}  // namespace platform
