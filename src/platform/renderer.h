// Draws the game's frames on an SDL renderer: the window's in the real game, a software
// renderer on an 800x600 surface for the headless raster. One code path for both, so the
// headless screenshots show what the player sees. A frame is drawn when it is presented, and
// not at all when it is the same as the frame on the screen: a still screen costs next to
// nothing.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/blend.h"
#include "platform/fonts.h"
#include "platform/platform.h"

namespace platform {

class Renderer {
public:
    // Takes ownership of `renderer`.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Sdl() const { return renderer_; }

    // Makes or replaces the texture `id`, `width` x `height` texels with the picture in its
    // top-left corner and transparent black beyond (Platform::CreateTexture); false (logged)
    // when the renderer refuses it.
    bool Upload(TextureId id, const Picture& picture, int width, int height);
    bool Upload(TextureId id, const Picture& picture) {
        return Upload(id, picture, picture.Width, picture.Height);
    }
    void Destroy(TextureId id);
    bool Has(TextureId id) const { return textures_.count(id) != 0; }

    void Clear(uint32_t argb);
    void SetTint(uint8_t red, uint8_t green, uint8_t blue);
    // The quad in the game's coordinates (pixel centres on whole numbers) with the given
    // factors; factors the renderer cannot do fall back to alpha blending.
    void DrawQuad(TextureId texture, const Vertex (&corners)[4], BlendFactors factors);
    // Text at its top-left corner, alpha blended and not tinted.
    void DrawText(FontBook& fonts, FontId font, int x, int y, std::string_view text, uint32_t argb);
    // Ends the frame: draws and presents it unless the screen shows it already, and lets the
    // text cache forget texts not drawn lately.
    void Present();
    // Ends the frame without showing it (the display shows fewer frames than the game makes);
    // the next frame shown is drawn in full.
    void Skip();
    // The screen no longer shows the last frame (the window was uncovered, resized...): the next
    // frame is drawn whatever it holds. Window events of the renderer's own window do this.
    void Invalidate() { stale_ = true; }

private:
    // What a frame asks for, in order.
    struct Command {
        enum class Kind : uint8_t { Clear, Quad, Text };
        Kind What = Kind::Clear;
        uint32_t Color = 0;  // Clear, Text
        TextureId Texture = 0;
        Vertex Corners[4];
        BlendFactors Factors;
        uint8_t Tint[3] = {};  // the screen's tint when the quad was asked for
        FontBook* Fonts = nullptr;
        FontId Font = 0;
        int X = 0, Y = 0;
        std::string Text;
        bool operator==(const Command& other) const;
    };
    void Execute(const Command& command);
    // Draws the frame's commands not drawn yet.
    void Flush();
    // Before a texture is made, replaced or destroyed.
    void TexturesChange();
    static int SDLCALL OnEvent(void* renderer, SDL_Event* event);

    struct Texture {
        SDL_Texture* Sdl = nullptr;
        // The texture's size, which the texture coordinates of quads measure.
        int Width = 0, Height = 0;
        // The texels the SDL texture holds, from the top-left corner: the whole picture, or on
        // the software renderer only as far as a texel is not 0 or a quad has reached. Every
        // texel beyond is 0.
        int HeldWidth = 0, HeldHeight = 0;
        // Every texel of the rectangle from the top-left corner to here is opaque.
        int OpaqueWidth = 0, OpaqueHeight = 0;
    };
    SDL_Texture* MakeTexture(int width, int height);
    // Transparent black into the texels of `texture` right of and below the picture.
    bool ClearBeyond(SDL_Texture* texture, int pictureWidth, int pictureHeight, int width,
                     int height);
    // Holds the texels up to `right` and `bottom` (at most the picture); false when it cannot.
    bool Reach(Texture& texture, int right, int bottom);
    SDL_BlendMode ModeFor(BlendFactors factors);
    bool CopyQuad(Texture& texture, const Vertex (&corners)[4], BlendFactors factors,
                  const uint8_t (&tint)[3]);
    void DrawGeometry(TextureId texture, const Vertex (&corners)[4], BlendFactors factors,
                      const uint8_t (&tint)[3]);
    void DrawCachedText(FontBook& fonts, FontId font, int x, int y, const std::string& text,
                        uint32_t argb);
    struct CachedText {
        SDL_Texture* Texture = nullptr;
        int Width = 0, Height = 0;
        uint64_t LastFrame = 0;
    };

    SDL_Renderer* renderer_;
    // SDL's software renderer reads a texel only where a quad's corners lead it, so its textures
    // leave out the transparent black beyond the picture, and the picture's own last rows and
    // columns that are 0.
    bool software_ = false;
    std::unordered_map<TextureId, Texture> textures_;
    std::map<std::pair<FontId, std::string>, CachedText> texts_;
    uint64_t frame_ = 0;
    uint8_t tint_[3] = {255, 255, 255};
    std::vector<Command> commands_;  // this frame's
    size_t drawn_ = 0;               // of them, drawn already (a texture changed)
    std::vector<Command> shown_;     // the frame on the screen
    std::atomic<bool> stale_{true};  // the screen may not show `shown_`
    bool mixed_ = false;             // this frame was partly drawn before a texture changed
    uint32_t window_ = 0;            // the window's id, 0 for a surface
};

}  // namespace platform
