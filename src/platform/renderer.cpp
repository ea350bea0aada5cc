#include "platform/renderer.h"

#include <algorithm>
#include <cmath>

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

// The texels from `begin` to `end` folded with `fold` (and, or), in blocks of a fixed size so
// that the compiler turns them into vector code.
template <class Fold>
uint32_t FoldTexels(const uint32_t* begin, const uint32_t* end, uint32_t start, Fold fold) {
    constexpr int kBlock = 16;
    uint32_t result = start;
    for (; end - begin >= kBlock; begin += kBlock) {
        uint32_t block = start;
        for (int i = 0; i < kBlock; ++i) block = fold(block, begin[i]);
        result = fold(result, block);
    }
    for (; begin < end; ++begin) result = fold(result, *begin);
    return result;
}

bool AllZero(const uint32_t* begin, const uint32_t* end) {
    return FoldTexels(begin, end, 0, [](uint32_t a, uint32_t b) { return a | b; }) == 0;
}

bool AllOpaque(const uint32_t* begin, const uint32_t* end) {
    return FoldTexels(begin, end, ~0u, [](uint32_t a, uint32_t b) { return a & b; }) >> 24 == 0xFF;
}

// The opaque rectangle in the picture's top-left corner: as wide as the first row's opaque run,
// as high as the rows that are opaque across that width.
void OpaqueCorner(const Picture& picture, int& width, int& height) {
    const uint32_t* pixels = picture.Pixels.data();
    width = 0;
    while (width < picture.Width && pixels[width] >> 24 == 0xFF) ++width;
    for (height = 0; width > 0 && height < picture.Height; ++height) {
        const uint32_t* row = pixels + static_cast<size_t>(height) * picture.Width;
        if (!AllOpaque(row, row + width)) break;
    }
}

// The texels from the top-left corner to the last that is not 0, at least one. Blank edges are
// looked at in blocks; the picture inside them hardly at all.
void HeldCorner(const Picture& picture, int& width, int& height) {
    constexpr int kBlock = 16;
    const auto row = [&](int y) {
        return picture.Pixels.data() + static_cast<size_t>(y) * picture.Width;
    };
    height = picture.Height;
    while (height > 1 && AllZero(row(height - 1), row(height - 1) + picture.Width)) --height;
    width = 1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* texels = row(y);
        int last = picture.Width;
        while (last - kBlock >= width && AllZero(texels + last - kBlock, texels + last))
            last -= kBlock;
        while (last > width && texels[last - 1] == 0) --last;
        width = last;
    }
}

// The texel SDL's software renderer takes for a texture coordinate: the coordinate times the
// size, cut to a whole number.
int TexelOf(float coordinate, int size) {
    return static_cast<int>(coordinate * static_cast<float>(size));
}

// A texture coordinate that takes the same texel `texel` in a texture `held` texels across.
float CoordinateOf(int texel, int held) {
    float coordinate = static_cast<float>(texel) / static_cast<float>(held);
    while (TexelOf(coordinate, held) < texel) coordinate = std::nextafter(coordinate, 2.f);
    while (TexelOf(coordinate, held) > texel) coordinate = std::nextafter(coordinate, -1.f);
    return coordinate;
}

// A whole number of pixels or texels, as an int.
bool Whole(float value, int& whole) {
    if (!(std::abs(value) < 1e7f) || value != std::floor(value)) return false;
    whole = static_cast<int>(value);
    return true;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
        window_ = SDL_GetWindowID(window);
        SDL_AddEventWatch(OnEvent, this);
    }
    Upload(kWhite, Picture{1, 1, {0xFFFFFFFF}});
}

Renderer::~Renderer() {
    if (window_ != 0) SDL_DelEventWatch(OnEvent, this);
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.Texture);
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture.Sdl);
    SDL_DestroyRenderer(renderer_);
}

SDL_Texture* Renderer::MakeTexture(int width, int height) {
    // Streaming textures of the software renderer are its surfaces, open to reading.
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log("cannot make a texture of " + std::to_string(width) + "x" + std::to_string(height) +
            ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

bool Renderer::Upload(TextureId id, const Picture& picture, int width, int height) {
    Destroy(id);
    TexturesChange();
    if (picture.Width <= 0 || picture.Height <= 0 || width < picture.Width ||
        height < picture.Height ||
        picture.Pixels.size() != static_cast<size_t>(picture.Width) * picture.Height) {
        Log("cannot make a texture of an empty picture");
        return false;
    }
    Texture made{nullptr, width, height, picture.Width, picture.Height};
    if (software_) {
        HeldCorner(picture, made.HeldWidth, made.HeldHeight);
    } else {
        // Other renderers sample the whole texture as it is.
        made.HeldWidth = width;
        made.HeldHeight = height;
    }
    made.Sdl = MakeTexture(made.HeldWidth, made.HeldHeight);
    if (!made.Sdl) return false;
    const SDL_Rect corner{0, 0, std::min(made.HeldWidth, picture.Width),
                          std::min(made.HeldHeight, picture.Height)};
    if (SDL_UpdateTexture(made.Sdl, &corner, picture.Pixels.data(), picture.Width * 4) != 0 ||
        (!software_ && !ClearBeyond(made.Sdl, picture.Width, picture.Height, width, height))) {
        Log(std::string("cannot fill a texture: ") + SDL_GetError());
        SDL_DestroyTexture(made.Sdl);
        return false;
    }
    OpaqueCorner(picture, made.OpaqueWidth, made.OpaqueHeight);
    textures_[id] = made;
    return true;
}

bool Renderer::ClearBeyond(SDL_Texture* texture, int pictureWidth, int pictureHeight, int width,
                           int height) {
    // A few rows of zeros at a time: the right of the picture's rows, then the rows below it.
    constexpr int kRows = 64;
    const std::vector<uint32_t> zeros(static_cast<size_t>(width) * kRows, 0);
    const auto clear = [&](int x, int y, int w, int h) {
        for (int top = y; top < y + h; top += kRows) {
            const SDL_Rect strip{x, top, w, std::min(kRows, y + h - top)};
            if (SDL_UpdateTexture(texture, &strip, zeros.data(), w * 4) != 0) return false;
        }
        return true;
    };
    return (pictureWidth == width || clear(pictureWidth, 0, width - pictureWidth, pictureHeight)) &&
           (pictureHeight == height || clear(0, pictureHeight, width, height - pictureHeight));
}

bool Renderer::Reach(Texture& texture, int right, int bottom) {
    right = std::clamp(right, texture.HeldWidth, texture.Width);
    bottom = std::clamp(bottom, texture.HeldHeight, texture.Height);
    if (right == texture.HeldWidth && bottom == texture.HeldHeight) return true;
    // A larger texture, the texels held so far in its corner and 0 beyond.
    SDL_Texture* larger = MakeTexture(right, bottom);
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (!larger || SDL_LockTexture(texture.Sdl, nullptr, &from, &fromPitch) != 0) {
        if (larger) SDL_DestroyTexture(larger);
        return false;
    }
    if (SDL_LockTexture(larger, nullptr, &to, &toPitch) != 0) {
        SDL_UnlockTexture(texture.Sdl);
        SDL_DestroyTexture(larger);
        return false;
    }
    const size_t held = static_cast<size_t>(texture.HeldWidth) * 4;
    for (int y = 0; y < bottom; ++y) {
        auto* row = static_cast<uint8_t*>(to) + static_cast<size_t>(y) * toPitch;
        std::fill(row, row + static_cast<size_t>(right) * 4, uint8_t{0});
        if (y < texture.HeldHeight)
            std::copy_n(static_cast<const uint8_t*>(from) + static_cast<size_t>(y) * fromPitch,
                        held, row);
    }
    SDL_UnlockTexture(larger);
    SDL_UnlockTexture(texture.Sdl);
    SDL_DestroyTexture(texture.Sdl);
    texture.Sdl = larger;
    texture.HeldWidth = right;
    texture.HeldHeight = bottom;
    return true;
}

void Renderer::Destroy(TextureId id) {
    if (auto it = textures_.find(id); it != textures_.end()) {
        TexturesChange();
        SDL_DestroyTexture(it->second.Sdl);
        textures_.erase(it);
    }
}

void Renderer::Clear(uint32_t argb) {
    Command clear;
    clear.Color = argb;
    commands_.push_back(std::move(clear));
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

// An upright, unmirrored quad of one colour is a copy of a rectangle of texels: SDL's blitters
// instead of its triangles (SDL's software renderer would copy such a quad all the same). Where all
// those texels are opaque and the quad alpha blends at full alpha, the copy needs no blending at
// all. The pixels are the same either way.
bool Renderer::CopyQuad(Texture& texture, const Vertex (&corners)[4], BlendFactors factors,
                        const uint8_t (&tint)[3]) {
    const Vertex &topLeft = corners[0], &topRight = corners[1], &bottomRight = corners[2],
                 &bottomLeft = corners[3];
    const uint32_t color = topLeft.Color;
    if (topRight.Color != color || bottomRight.Color != color || bottomLeft.Color != color)
        return false;
    if (topLeft.Y != topRight.Y || bottomLeft.Y != bottomRight.Y || topLeft.X != bottomLeft.X ||
        topRight.X != bottomRight.X || topLeft.U != bottomLeft.U || topRight.U != bottomRight.U ||
        topLeft.V != topRight.V || bottomLeft.V != bottomRight.V)
        return false;
    // Whole texels, left to right and top to bottom, inside the texture.
    SDL_Rect from;
    int right, bottom;
    if (!Whole(topLeft.U * float(texture.Width), from.x) ||
        !Whole(topLeft.V * float(texture.Height), from.y) ||
        !Whole(bottomRight.U * float(texture.Width), right) ||
        !Whole(bottomRight.V * float(texture.Height), bottom))
        return false;
    from.w = right - from.x;
    from.h = bottom - from.y;
    if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || right > texture.Width ||
        bottom > texture.Height)
        return false;
    // The same rectangle the triangles would fill, in SDL's coordinates.
    const SDL_FPoint first{topLeft.X + 0.5f, topLeft.Y + 0.5f};
    const SDL_FPoint last{bottomRight.X + 0.5f, bottomRight.Y + 0.5f};
    const SDL_FRect to{first.x, first.y, last.x - first.x, last.y - first.y};
    if (!(to.w > 0) || !(to.h > 0)) return false;
    if (!Reach(texture, right, bottom)) return true;  // nothing to draw it with

    const uint8_t alpha = static_cast<uint8_t>(color >> 24);
    SDL_BlendMode mode = ModeFor(factors);
    if (mode == SDL_BLENDMODE_BLEND && alpha == 0xFF && right <= texture.OpaqueWidth &&
        bottom <= texture.OpaqueHeight)
        mode = SDL_BLENDMODE_NONE;
    if (SDL_SetTextureBlendMode(texture.Sdl, mode) != 0)
        SDL_SetTextureBlendMode(texture.Sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture.Sdl, Scale(color >> 16 & 0xFF, tint[0]),
                           Scale(color >> 8 & 0xFF, tint[1]), Scale(color & 0xFF, tint[2]));
    SDL_SetTextureAlphaMod(texture.Sdl, alpha);
    SDL_RenderCopyF(renderer_, texture.Sdl, &from, &to);
    // Triangles take their colours from the corners alone.
    SDL_SetTextureColorMod(texture.Sdl, 0xFF, 0xFF, 0xFF);
    SDL_SetTextureAlphaMod(texture.Sdl, 0xFF);
    return true;
}

void Renderer::DrawQuad(TextureId texture, const Vertex (&corners)[4], BlendFactors factors) {
    Command quad;
    quad.What = Command::Kind::Quad;
    quad.Texture = texture;
    std::copy(std::begin(corners), std::end(corners), quad.Corners);
    quad.Factors = factors;
    std::copy(std::begin(tint_), std::end(tint_), quad.Tint);
    commands_.push_back(std::move(quad));
}

void Renderer::DrawGeometry(TextureId texture, const Vertex (&corners)[4], BlendFactors factors,
                            const uint8_t (&tint)[3]) {
    // A quad of plain colour is the white texel tinted by the corners: SDL's software renderer
    // draws untextured rectangles with alpha blending whatever mode is asked for.
    auto it = textures_.find(texture == 0 ? kWhite : texture);
    if (it == textures_.end()) return;
    Texture& held = it->second;
    if (texture != 0 && CopyQuad(held, corners, factors, tint)) return;
    // The texels the corners lead to, held; coordinates outside the picture need all of it.
    int texels[4][2], right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const Vertex& c = corners[i];
        const bool inside = c.U >= 0 && c.U <= 1 && c.V >= 0 && c.V <= 1;
        texels[i][0] = inside ? TexelOf(c.U, held.Width) : held.Width;
        texels[i][1] = inside ? TexelOf(c.V, held.Height) : held.Height;
        right = std::max(right, texels[i][0]);
        bottom = std::max(bottom, texels[i][1]);
    }
    if (texture != 0 && !Reach(held, right, bottom)) return;
    SDL_Texture* sdlTexture = held.Sdl;
    // A renderer that cannot blend this way (SDL's software renderer has only its own modes)
    // draws with alpha blending.
    if (SDL_SetTextureBlendMode(sdlTexture, ModeFor(factors)) != 0)
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);

    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& c = corners[i];
        // Direct3D puts pixel centres on whole numbers, SDL half a pixel further on.
        vertices[i].position = {c.X + 0.5f, c.Y + 0.5f};
        vertices[i].color = {Scale(c.Color >> 16 & 0xFF, tint[0]),
                             Scale(c.Color >> 8 & 0xFF, tint[1]), Scale(c.Color & 0xFF, tint[2]),
                             static_cast<uint8_t>(c.Color >> 24)};
        vertices[i].tex_coord = {c.U, c.V};
        if (held.HeldWidth != held.Width)
            vertices[i].tex_coord.x = CoordinateOf(texels[i][0], held.HeldWidth);
        if (held.HeldHeight != held.Height)
            vertices[i].tex_coord.y = CoordinateOf(texels[i][1], held.HeldHeight);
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
    Command words;
    words.What = Command::Kind::Text;
    words.Color = argb;
    words.Fonts = &fonts;
    words.Font = font;
    words.X = x;
    words.Y = y;
    words.Text = text;
    commands_.push_back(std::move(words));
}

void Renderer::DrawCachedText(FontBook& fonts, FontId font, int x, int y, const std::string& text,
                              uint32_t argb) {
    auto key = std::make_pair(font, text);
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
    const bool same = drawn_ == 0 && !stale_ && commands_ == shown_;
    if (!same) {
        Flush();
        SDL_RenderPresent(renderer_);
        stale_ = mixed_;
        shown_.swap(commands_);
    }
    mixed_ = false;
    commands_.clear();
    drawn_ = 0;
    ++frame_;
}

void Renderer::Skip() {
    // Part of it may be drawn already (a texture changed): the screen is no longer `shown_`.
    if (drawn_ > 0) stale_ = true;
    mixed_ = false;
    commands_.clear();
    drawn_ = 0;
    ++frame_;
}

void Renderer::TexturesChange() {
    Flush();  // what the frame asked for so far is drawn with the textures as they were
    stale_ = true;
    // A frame drawn partly before the change shows no one state of the textures.
    if (drawn_ > 0) mixed_ = true;
}

void Renderer::Flush() {
    for (; drawn_ < commands_.size(); ++drawn_) Execute(commands_[drawn_]);
}

void Renderer::Execute(const Command& command) {
    switch (command.What) {
        case Command::Kind::Clear: {
            const uint32_t argb = command.Color;
            SDL_SetRenderDrawColor(renderer_, argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF,
                                   argb >> 24);
            SDL_RenderClear(renderer_);
            break;
        }
        case Command::Kind::Quad:
            DrawGeometry(command.Texture, command.Corners, command.Factors, command.Tint);
            break;
        case Command::Kind::Text:
            DrawCachedText(*command.Fonts, command.Font, command.X, command.Y, command.Text,
                           command.Color);
            break;
    }
}

bool Renderer::Command::operator==(const Command& other) const {
    for (int i = 0; i < 4; ++i) {
        const Vertex &a = Corners[i], &b = other.Corners[i];
        if (a.X != b.X || a.Y != b.Y || a.Color != b.Color || a.U != b.U || a.V != b.V)
            return false;
    }
    return What == other.What && Color == other.Color && Texture == other.Texture &&
           Factors == other.Factors && std::equal(std::begin(Tint), std::end(Tint), other.Tint) &&
           Fonts == other.Fonts && Font == other.Font && X == other.X && Y == other.Y &&
           Text == other.Text;
}

int SDLCALL Renderer::OnEvent(void* renderer, SDL_Event* event) {
    auto* self = static_cast<Renderer*>(renderer);
    if ((event->type == SDL_WINDOWEVENT && event->window.windowID == self->window_) ||
        event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        self->Invalidate();
    return 0;
}

}  // namespace platform
