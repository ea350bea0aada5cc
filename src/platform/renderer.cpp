#include "platform/renderer.h"

namespace platform {
namespace {

constexpr size_t kTextCacheSize = 256;
constexpr TextureId kWhite = ~TextureId{0};  // one opaque white texel, never a game texture

SDL_BlendFactor ColorFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One:
            return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::InvSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestColor:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::InvDestColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// Direct3D blends alpha with the same factors; a colour factor read for alpha is that alpha.
SDL_BlendFactor AlphaFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::SrcColor:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::InvSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestColor:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::InvDestColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        default:
            return ColorFactor(factor);
    }
}

uint8_t Scale(uint32_t channel, uint8_t by) {
    return static_cast<uint8_t>((channel * by + 127) / 255);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    Upload(kWhite, Picture{1, 1, {0xFFFFFFFF}});
}

Renderer::~Renderer() {
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.Texture);
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
}

bool Renderer::Upload(TextureId id, const Picture& picture) {
    Destroy(id);
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Pixels.size() != static_cast<size_t>(picture.Width) * picture.Height) {
        Log("cannot make a texture of an empty picture");
        return false;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          picture.Width, picture.Height);
    if (!texture ||
        SDL_UpdateTexture(texture, nullptr, picture.Pixels.data(), picture.Width * 4) != 0) {
        Log("cannot make a texture of " + std::to_string(picture.Width) + "x" +
            std::to_string(picture.Height) + ": " + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[id] = texture;
    return true;
}

void Renderer::Destroy(TextureId id) {
    if (auto it = textures_.find(id); it != textures_.end()) {
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }
}

void Renderer::Clear(uint32_t argb) {
    SDL_SetRenderDrawColor(renderer_, argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, argb >> 24);
    SDL_RenderClear(renderer_);
}

void Renderer::SetTint(uint8_t red, uint8_t green, uint8_t blue) {
    tint_[0] = red;
    tint_[1] = green;
    tint_[2] = blue;
}

SDL_BlendMode Renderer::ModeFor(BlendFactors factors) {
    using F = BlendFactor;
    // SDL's own modes where they are the same sum: every renderer has them.
    if (factors == BlendFactors{F::SrcAlpha, F::InvSrcAlpha}) return SDL_BLENDMODE_BLEND;
    if (factors == BlendFactors{F::SrcAlpha, F::One}) return SDL_BLENDMODE_ADD;
    if (factors == BlendFactors{F::Zero, F::SrcColor}) return SDL_BLENDMODE_MOD;
    return SDL_ComposeCustomBlendMode(ColorFactor(factors.Src), ColorFactor(factors.Dst),
                                      SDL_BLENDOPERATION_ADD, AlphaFactor(factors.Src),
                                      AlphaFactor(factors.Dst), SDL_BLENDOPERATION_ADD);
}

void Renderer::DrawQuad(TextureId texture, const Vertex (&corners)[4], BlendFactors factors) {
    // A quad of plain colour is the white texel tinted by the corners: SDL's software renderer
    // draws untextured rectangles with alpha blending whatever mode is asked for.
    auto it = textures_.find(texture == 0 ? kWhite : texture);
    if (it == textures_.end()) return;
    SDL_Texture* sdlTexture = it->second;
    // A renderer that cannot blend this way (SDL's software renderer has only its own modes)
    // draws with alpha blending.
    if (SDL_SetTextureBlendMode(sdlTexture, ModeFor(factors)) != 0)
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);

    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& c = corners[i];
        // Direct3D puts pixel centres on whole numbers, SDL half a pixel further on.
        vertices[i].position = {c.X + 0.5f, c.Y + 0.5f};
        vertices[i].color = {Scale(c.Color >> 16 & 0xFF, tint_[0]),
                             Scale(c.Color >> 8 & 0xFF, tint_[1]), Scale(c.Color & 0xFF, tint_[2]),
                             static_cast<uint8_t>(c.Color >> 24)};
        vertices[i].tex_coord = {c.U, c.V};
    }
    if (texture == 0) {
        // the whole texel on every renderer
        vertices[0].tex_coord = {0, 0};
        vertices[1].tex_coord = {1, 0};
        vertices[2].tex_coord = {1, 1};
        vertices[3].tex_coord = {0, 1};
    }
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, kTriangles, 6);
}

void Renderer::DrawText(FontBook& fonts, FontId font, int x, int y, std::string_view text,
                        uint32_t argb) {
    if (text.empty() || font == 0) return;
    auto key = std::make_pair(font, std::string(text));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        if (texts_.size() >= kTextCacheSize) {
            // Forget the texts that were not drawn in this frame or the one before.
            std::erase_if(texts_, [this](auto& entry) {
                if (entry.second.LastFrame + 1 >= frame_) return false;
                SDL_DestroyTexture(entry.second.Texture);
                return true;
            });
        }
        SDL_Surface* surface = fonts.Render(font, text);
        if (!surface) return;
        CachedText cached{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h,
                          frame_};
        SDL_FreeSurface(surface);
        if (!cached.Texture) return;
        SDL_SetTextureBlendMode(cached.Texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.Texture, SDL_ScaleModeNearest);
        it = texts_.emplace(std::move(key), cached).first;
    }
    CachedText& cached = it->second;
    cached.LastFrame = frame_;
    // The text is white; the colour tints it.
    SDL_SetTextureColorMod(cached.Texture, argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
    SDL_SetTextureAlphaMod(cached.Texture, argb >> 24);
    const SDL_Rect where{x, y, cached.Width, cached.Height};
    SDL_RenderCopy(renderer_, cached.Texture, nullptr, &where);
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
    ++frame_;
}

}  // namespace platform
