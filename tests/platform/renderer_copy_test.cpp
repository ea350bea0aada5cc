// Upright quads of one colour are drawn as copies of rectangles, opaque ones without blending,
// and the software renderer's textures leave out the padding: the pixels must be exactly those
// of SDL's triangles on the whole padded texture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/blend.h"
#include "platform/renderer.h"

namespace platform {
namespace {

// The target is 160 x 120, so several quads run off its edges.
constexpr int kWidth = 160, kHeight = 120;
using F = BlendFactor;

// 64 x 32 texels, as the engine pads a 40 x 30 sheet of two frames: an opaque frame on the left,
// one of mixed alpha (clear, half, opaque texels) on the right, transparent black padding.
Picture Sheet() {
    // Every texel starts as 0, transparent black, and only the 40 x 30 drawing area is filled in.
    Picture sheet{64, 32, PixelVector(64 * 32, 0)};
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Red grows with x and green with y, so each texel's colour shows where it came from;
            // x ^ y varies the blue.
            const uint32_t rgb = uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | uint32_t(x ^ y) * 5;
            // The left 20 columns are opaque. On the right, (x + y) % 3 cycles clear, half and
            // opaque along each row: (20, 0) is clear, (21, 0) half and (22, 0) opaque.
            const uint32_t alpha = x < 20             ? 0xFF
                                   : (x + y) % 3 == 0 ? 0
                                   : (x + y) % 3 == 1 ? 0x80
                                                      : 0xFF;
            // A clear texel is stored as all zero, exactly like the padding.
            sheet.Pixels[size_t(y) * 64 + size_t(x)] = alpha == 0 ? 0 : alpha << 24 | rgb;
        }
    }
    return sheet;
}

// A quad as the engine sends it: the left and top edges half a pixel before (x, y), the right
// and bottom edges on x + w and y + h; texels from (u, v), tw x th of them.
struct Quad {
    const char* Name;
    float X, Y, W, H;
    int U, V, Tw, Th;
    uint32_t Color = 0xFFFFFFFF;
    BlendFactors Factors = {};
    uint8_t Tint[3] = {255, 255, 255};
    bool Mirror = false;
    float Turn = 0;  // degrees about the quad's middle
};

void Corners(const Quad& q, Vertex (&corners)[4]) {
    // Coordinates are fractions of the padded 64 x 32 sheet, not of the 40 x 30 drawing: U = 20
    // with Tw = 20 gives 0.3125 to 0.625.
    float u0 = q.U / 64.f, u1 = (q.U + q.Tw) / 64.f;
    const float v0 = q.V / 32.f, v1 = (q.V + q.Th) / 32.f;
    if (q.Mirror) std::swap(u0, u1);
    corners[0] = {q.X - 0.5f, q.Y - 0.5f, q.Color, u0, v0};
    corners[1] = {q.X + q.W, q.Y - 0.5f, q.Color, u1, v0};
    corners[2] = {q.X + q.W, q.Y + q.H, q.Color, u1, v1};
    corners[3] = {q.X - 0.5f, q.Y + q.H, q.Color, u0, v1};
    // A Turn of 0 gives cos 1 and sin 0, so upright quads keep their corners; otherwise each
    // corner turns about the middle of X, Y, W, H.
    const float a = q.Turn * 3.14159265f / 180, cx = q.X + q.W / 2, cy = q.Y + q.H / 2;
    for (Vertex& c : corners) {
        const float dx = c.X - cx, dy = c.Y - cy;
        c.X = cx + std::cos(a) * dx - std::sin(a) * dy;
        c.Y = cy + std::sin(a) * dx + std::cos(a) * dy;
    }
}

// A background every blend shows through differently.
void Background(SDL_Surface* surface) {
    for (int y = 0; y < kHeight; ++y) {
        // Rows are found through the pitch, which may be larger than Width * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                size_t(y) * size_t(surface->pitch));
        // Red follows x and green follows y, so every background pixel differs and a blend shows
        // which pixel it read.
        for (int x = 0; x < kWidth; ++x)
            row[x] = 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x40;
    }
}

// Owns an ARGB8888 surface of the target size, filled with the background when made, so both
// renderers start from identical pixels.
struct Surface {
    Surface()
        : Pixels(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)) {
        Background(Pixels);
    }
    ~Surface() { SDL_FreeSurface(Pixels); }
    SDL_Surface* Pixels;
};

// The quads as triangles only: what every quad was before copies.
class Triangles {
public:
    // A software renderer that draws straight into the surface. The sheet is uploaded whole,
    // padding included, and sampled nearest-neighbour.
    explicit Triangles(SDL_Surface* surface) : renderer_(SDL_CreateSoftwareRenderer(surface)) {
        const Picture sheet = Sheet();
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     sheet.Width, sheet.Height);
        SDL_UpdateTexture(texture_, nullptr, sheet.Pixels.data(), sheet.Width * 4);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    // Destroying the renderer also frees the texture made with it.
    ~Triangles() { SDL_DestroyRenderer(renderer_); }

    void Draw(const Quad& q) {
        Vertex corners[4];
        Corners(q, corners);
        // When SDL refuses the mode, the quad falls back to ordinary alpha blending, which the "no
        // such sum in software" quad relies on.
        if (SDL_SetTextureBlendMode(texture_, Mode(q.Factors)) != 0)
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const uint32_t c = corners[i].Color;
            vertices[i].position = {corners[i].X + 0.5f, corners[i].Y + 0.5f};
            // The tint scales each corner's red, green and blue, never its alpha; 0x80 tinted by
            // 128 gives (128 * 128 + 127) / 255 = 64.
            vertices[i].color = {Scale(c >> 16 & 0xFF, q.Tint[0]), Scale(c >> 8 & 0xFF, q.Tint[1]),
                                 Scale(c & 0xFF, q.Tint[2]), uint8_t(c >> 24)};
            vertices[i].tex_coord = {corners[i].U, corners[i].V};
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2 cover the quad.
        static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, texture_, vertices, 4, kTriangles, 6);
        // Presented after each quad, as Copies does, so both surfaces go through the same
        // sequence.
        SDL_RenderPresent(renderer_);
    }

private:
    // SDL's own modes where they are the same sum, as every renderer has them.
    static SDL_BlendMode Mode(BlendFactors f) {
        // SDL's built-in modes come first; any other pair becomes a custom mode that adds for both
        // colour and alpha.
        if (f == BlendFactors{F::SrcAlpha, F::InvSrcAlpha}) return SDL_BLENDMODE_BLEND;
        if (f == BlendFactors{F::SrcAlpha, F::One}) return SDL_BLENDMODE_ADD;
        if (f == BlendFactors{F::Zero, F::SrcColor}) return SDL_BLENDMODE_MOD;
        return SDL_ComposeCustomBlendMode(Factor(f.Src), Factor(f.Dst), SDL_BLENDOPERATION_ADD,
                                          Alpha(f.Src), Alpha(f.Dst), SDL_BLENDOPERATION_ADD);
    }
    // Channel times factor over 255, rounded to nearest: 255 by 255 stays 255, and 0 stays 0.
    static uint8_t Scale(uint32_t channel, uint8_t by) {
        return uint8_t((channel * by + 127) / 255);
    }
    static SDL_BlendFactor Factor(F f) {
        switch (f) {
            case F::Zero:
                return SDL_BLENDFACTOR_ZERO;
            case F::One:
                return SDL_BLENDFACTOR_ONE;
            case F::SrcColor:
                return SDL_BLENDFACTOR_SRC_COLOR;
            case F::InvSrcColor:
                return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
            case F::SrcAlpha:
                return SDL_BLENDFACTOR_SRC_ALPHA;
            case F::InvSrcAlpha:
                return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            case F::DestColor:
                return SDL_BLENDFACTOR_DST_COLOR;
            case F::InvDestColor:
                return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        }
        // Reached only by a value outside the listed factors.
        return SDL_BLENDFACTOR_ONE;
    }
    // The alpha channel has no colour, so a colour factor is replaced there by the matching alpha
    // factor; every other factor carries over.
    static SDL_BlendFactor Alpha(F f) {
        return f == F::SrcColor      ? SDL_BLENDFACTOR_SRC_ALPHA
               : f == F::InvSrcColor ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA
                                     : Factor(f);
    }

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
};

// The game's renderer: copies where it can.
class Copies {
public:
    explicit Copies(SDL_Surface* surface) : renderer_(SDL_CreateSoftwareRenderer(surface)) {
        // Uploaded once; each Draw refers to the sheet only by kSheet.
        renderer_.Upload(kSheet, Sheet());
    }
    void Draw(const Quad& q) {
        Vertex corners[4];
        Corners(q, corners);
        // Set on every quad, so a tinted quad does not pass its tint to the next, just as
        // Triangles applies its tint per quad.
        renderer_.SetTint(q.Tint[0], q.Tint[1], q.Tint[2]);
        renderer_.DrawQuad(kSheet, corners, q.Factors);
        renderer_.Present();
    }

private:
    static constexpr TextureId kSheet = 7;
    Renderer renderer_;
};

// Returns the first differing pixel, the copied value before the triangles' one, or an empty
// string when the surfaces match.
std::string FirstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < kHeight; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(a->pixels) +
                                                           size_t(y) * size_t(a->pitch));
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(b->pixels) +
                                                           size_t(y) * size_t(b->pitch));
        for (int x = 0; x < kWidth; ++x)
            if (ra[x] != rb[x]) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d,%d: 0x%08X, triangles 0x%08X", x, y, ra[x],
                              rb[x]);
                return text;
            }
    }
    return "";
}

// Fields follow Quad's order: name, X, Y, W, H, U, V, Tw, Th, colour, factors, tint, mirror, turn.
// "scaled up" spreads 20 x 30 texels over 40 x 60 pixels, 2 x 2 each. "into the padding" reads
// texels 20 to 51 across and 0 to 31 down, past the drawing. The modulating quad spans both
// frames.
const Quad kQuads[] = {
    {"opaque frame", 10, 12, 20, 30, 0, 0, 20, 30},
    {"opaque frame in a colour", 50, 40, 20, 30, 0, 0, 20, 30, 0xFF8040C0},
    {"opaque frame, half transparent", 70, 5, 20, 30, 0, 0, 20, 30, 0x80FFFFFF},
    {"frame of mixed alpha", 100, 60, 20, 30, 20, 0, 20, 30},
    {"part of a frame, off the top left", -5, -7, 16, 20, 2, 3, 16, 20},
    {"off the bottom right", 150, 110, 20, 30, 0, 0, 20, 30},
    {"into the padding", 20, 70, 32, 32, 20, 0, 32, 32},
    {"scaled up", 0, 50, 40, 60, 0, 0, 20, 30},
    {"additive", 30, 30, 20, 30, 0, 0, 20, 30, 0xC0FFFFFF, {F::SrcAlpha, F::One}},
    {"modulating", 60, 70, 40, 30, 0, 0, 40, 30, 0xFFFFFFFF, {F::Zero, F::SrcColor}},
    {"no such sum in software", 90, 20, 20, 30, 0, 0, 20, 30, 0xFFFFFFFF, {F::One, F::Zero}},
    {"tinted", 120, 80, 20, 30, 0, 0, 20, 30, 0xFFFFFFFF, {}, {128, 255, 64}},
    {"mirrored", 40, 80, 20, 30, 0, 0, 20, 30, 0xFFFFFFFF, {}, {255, 255, 255}, true},
    {"mirrored, the whole drawing",
     100,
     10,
     40,
     30,
     0,
     0,
     40,
     30,
     0xFFFFFFFF,
     {},
     {255, 255, 255},
     true},
    {"turned", 60, 50, 40, 30, 0, 0, 40, 30, 0xFFFFFFFF, {}, {255, 255, 255}, false, 30},
    {"turned, in a colour, into the padding",
     20,
     60,
     44,
     32,
     20,
     0,
     44,
     32,
     0xC0FF8080,
     {},
     {255, 255, 255},
     false,
     -75},
};

// Fresh surfaces and renderers for each quad, so a difference points at that quad alone.
TEST(RendererCopies, EachQuadGivesTheTrianglesPixels) {
    for (const Quad& quad : kQuads) {
        Surface copied, reference;
        Copies(copied.Pixels).Draw(quad);
        Triangles(reference.Pixels).Draw(quad);
        EXPECT_EQ(FirstDifference(copied.Pixels, reference.Pixels), "") << quad.Name;
    }
}

// One renderer of each kind draws every quad over the others, so a blend mode or tint left by one
// draw must not change the next.
TEST(RendererCopies, QuadsDrawnInTurnGiveTheTrianglesPixels) {
    Surface copied, reference;
    Copies copies(copied.Pixels);
    Triangles triangles(reference.Pixels);
    for (const Quad& quad : kQuads) {
        copies.Draw(quad);
        triangles.Draw(quad);
    }
    EXPECT_EQ(FirstDifference(copied.Pixels, reference.Pixels), "");
}

}  // namespace
}  // namespace platform
