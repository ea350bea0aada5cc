// A frame the same as the one on the screen is not drawn again; anything that could change the
// picture (the frame's contents, a texture, the window) draws it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/renderer.h"

namespace platform {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kMark = 0xFF123456;

uint32_t& PixelOf(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<size_t>(y) * surface->pitch)[x];
}

// One frame: black, and a 2 x 2 quad of texture 1 at (10, 10) in `color`.
void Frame(Renderer& renderer, uint32_t color, bool present = true) {
    renderer.Clear(0xFF000000);
    Vertex corners[4] = {{9.5f, 9.5f, color, 0, 0},
                         {12, 9.5f, color, 1, 0},
                         {12, 12, color, 1, 1},
                         {9.5f, 12, color, 0, 1}};
    renderer.DrawQuad(1, corners, {});
    if (present) renderer.Present();
}

class StillFrames : public ::testing::Test {
protected:
    StillFrames()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        renderer.Upload(1, Picture{2, 2, {kRed, kRed, kRed, kRed}});
    }
    ~StillFrames() override { SDL_FreeSurface(surface); }

    // Paints over the quad behind the renderer's back: it stays until the quad is drawn again.
    void Mark() { PixelOf(surface, 10, 10) = kMark; }
    uint32_t Shown() { return PixelOf(surface, 10, 10); }

    SDL_Surface* surface;
    Renderer renderer;
};

TEST_F(StillFrames, TheSameFrameIsNotDrawnAgainAChangedOneIs) {
    Frame(renderer, 0xFFFFFFFF);
    EXPECT_EQ(Shown(), kRed);
    Mark();
    Frame(renderer, 0xFFFFFFFF);
    EXPECT_EQ(Shown(), kMark);
    Frame(renderer, 0xFF808080);  // another colour
    EXPECT_EQ(Shown(), 0xFF800000u);
    Mark();
    Frame(renderer, 0xFF808080);
    EXPECT_EQ(Shown(), kMark);
    renderer.SetTint(255, 255, 0);  // the tint counts too
    Frame(renderer, 0xFF808080);
    EXPECT_EQ(Shown(), 0xFF800000u);
}

TEST_F(StillFrames, ATextureChangeOrALostPictureDrawsTheFrame) {
    Frame(renderer, 0xFFFFFFFF);
    Mark();
    renderer.Invalidate();
    Frame(renderer, 0xFFFFFFFF);
    EXPECT_EQ(Shown(), kRed);

    Mark();
    renderer.Upload(1, Picture{2, 2, {kBlue, kBlue, kBlue, kBlue}});
    Frame(renderer, 0xFFFFFFFF);
    EXPECT_EQ(Shown(), kBlue);

    // A texture destroyed after the frame drew it: the frame shows what it drew before.
    Frame(renderer, 0xFFFFFFFF, false);
    renderer.Destroy(1);
    renderer.Present();
    EXPECT_EQ(Shown(), kBlue);
    Mark();
    Frame(renderer, 0xFFFFFFFF);  // now a frame of nothing but black
    EXPECT_EQ(Shown(), 0xFF000000u);
}

TEST(StillWindow, AWindowEventDrawsTheFrameAgain) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("still", 0, 0, 32, 32, 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) GTEST_SKIP() << SDL_GetError();
    {
        Renderer renderer(sdl);
        renderer.Upload(1, Picture{2, 2, {kRed, kRed, kRed, kRed}});
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        Frame(renderer, 0xFFFFFFFF);
        ASSERT_EQ(PixelOf(surface, 10, 10) & 0xFFFFFF, kRed & 0xFFFFFF);
        PixelOf(surface, 10, 10) = kMark;
        Frame(renderer, 0xFFFFFFFF);
        EXPECT_EQ(PixelOf(surface, 10, 10), kMark);

        SDL_Event exposed{};
        exposed.window.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        exposed.window.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&exposed), 1);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Frame(renderer, 0xFFFFFFFF);
        EXPECT_EQ(PixelOf(surface, 10, 10) & 0xFFFFFF, kRed & 0xFFFFFF);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace platform
