/*
 * A platform with no window or sound device: it records what the game asks of it so that tests can
 * inspect it afterwards. Draws collect as DrawnQuad lists (current_ during a scene, last_ after
 * EndScene). Sounds, message boxes, links and HTTP requests are appended to public lists. Time
 * moves only through Advance and WaitUntil, with optional seeded jitter. When SetRaster turns it
 * on, draws are also rendered by a software Renderer into an 800×600 surface, and each EndScene
 * copies that surface into LastFrame.
 */
#include "platform/headless.h"

#include <algorithm>
#include <unordered_map>

#include "platform/blend.h"
#include "platform/fonts.h"
#include "platform/renderer.h"

namespace platform {
namespace {
constexpr int kRasterWidth = 800, kRasterHeight = 600;
}  // namespace

struct HeadlessPlatform::Impl {
    BlendState Blend;
    // The textures as the game gave them: pictures and the sizes around them, uploaded to the
    // raster when it is on and they are drawn.
    struct Texture {
        // The picture is kept even while the raster is off, so a texture created before
        // SetRaster(true) can still be uploaded the first time it is drawn; Width and Height are
        // the texture size the game gave, never smaller than the picture.
        Picture Pixels;
        int Width = 0, Height = 0;
    };
    std::unordered_map<TextureId, Texture> Pictures;
    TextureId NextTexture = 1;
    FontBookBehind Fonts;  // as the real game's, opened behind the title (OpenDisplay)
    SDL_Surface* Surface = nullptr;
    std::unique_ptr<Renderer> Raster;
    Picture LastFrame;

    FontBook& Book() { return Fonts.Book(); }
    // The renderer draws into Surface, so it goes first; SDL_FreeSurface does nothing on null,
    // which lets a start that failed halfway use this too.
    void StopRaster() {
        Raster.reset();
        SDL_FreeSurface(Surface);
        Surface = nullptr;
    }
    // The finished frame as the window would show it: opaque.
    void CaptureFrame() {
        LastFrame.Width = Surface->w;
        LastFrame.Height = Surface->h;
        LastFrame.Pixels.resize(static_cast<size_t>(Surface->w) * Surface->h);
        SDL_LockSurface(Surface);
        for (int y = 0; y < Surface->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(Surface->pixels) +
                                                  static_cast<size_t>(y) * Surface->pitch);
            // The alpha byte is forced to 0xFF, so a stored 0x00123456 becomes 0xFF123456.
            for (int x = 0; x < Surface->w; ++x)
                LastFrame.Pixels[static_cast<size_t>(y) * Surface->w + x] = row[x] | 0xFF000000u;
        }
        SDL_UnlockSurface(Surface);
    }
};

HeadlessPlatform::HeadlessPlatform() : impl_(std::make_unique<Impl>()) {
    // Until a test sets its own handler, every GET fails as a refused connection.
    HttpHandler = [](const std::string&) {
        HttpAnswer answer;
        answer.Error = "Connection refused";
        return answer;
    };
}

// Only the raster needs releasing by hand; the font thread is joined by FontBookBehind's
// destructor when Impl is destroyed.
HeadlessPlatform::~HeadlessPlatform() { impl_->StopRaster(); }

void HeadlessPlatform::Advance(uint64_t nanos) { now_ += nanos; }

// A most of 0 turns jitter off; otherwise each WaitUntil adds 0..most nanoseconds, drawn from a
// sequence fixed by the seed.
void HeadlessPlatform::SetClockJitter(uint64_t seed, uint64_t most) {
    jitterState_ = seed;
    jitterMost_ = most;
}

void HeadlessPlatform::Inject(const Event& event) { events_.push_back(event); }

void HeadlessPlatform::SetRaster(bool on) {
    if (!on) {
        impl_->StopRaster();
        return;
    }
    if (impl_->Raster) return;
    impl_->Surface = SDL_CreateRGBSurfaceWithFormat(0, kRasterWidth, kRasterHeight, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = impl_->Surface ? SDL_CreateSoftwareRenderer(impl_->Surface) : nullptr;
    if (!renderer) {
        Log(std::string("no software raster: ") + SDL_GetError());
        impl_->StopRaster();
        return;
    }
    impl_->Raster = std::make_unique<Renderer>(renderer);
    // A tint set while the raster was off is carried over here, since SetTint forwards only to a
    // raster that exists.
    impl_->Raster->SetTint(TintRed, TintGreen, TintBlue);
}

const Picture& HeadlessPlatform::LastFrame() const { return impl_->LastFrame; }

bool HeadlessPlatform::SavePng(const Picture& picture, const std::string& path,
                               std::string& error) const {
    return platform::SavePng(picture, path, error);
}

bool HeadlessPlatform::OpenDisplay(const std::string& title, int, int, std::string&) {
    Title = title;
    impl_->Fonts.Start();
    return true;
}

void HeadlessPlatform::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    ++FullScreenToggles;
}

TextureId HeadlessPlatform::CreateTexture(Picture&& picture, int width, int height) {
    // An empty picture, a texture size smaller than the picture, or pixel data not Width×Height
    // long gives 0; ids start at 1, so 0 never names a created texture.
    if (picture.Width <= 0 || picture.Height <= 0 || width < picture.Width ||
        height < picture.Height ||
        picture.Pixels.size() != static_cast<size_t>(picture.Width) * picture.Height)
        return 0;
    const TextureId id = impl_->NextTexture++;
    impl_->Pictures[id] = {std::move(picture), width, height};
    return id;
}

void HeadlessPlatform::DestroyTexture(TextureId texture) {
    impl_->Pictures.erase(texture);
    // The raster's uploaded copy goes too; ids are never reused, because NextTexture only grows.
    if (impl_->Raster) impl_->Raster->Destroy(texture);
}

void HeadlessPlatform::ClearScreen(uint32_t argb) {
    if (impl_->Raster) impl_->Raster->Clear(argb);
}

void HeadlessPlatform::BeginScene() { current_.clear(); }

void HeadlessPlatform::EndScene() {
    // The finished scene replaces the previous one, and current_ is cleared because a moved-from
    // vector's contents are unspecified.
    last_ = std::move(current_);
    current_.clear();
    ++FramesPresented;
    if (impl_->Raster) {
        impl_->Raster->Present();
        impl_->CaptureFrame();
    }
}

void HeadlessPlatform::SetBlendMode(int mode) { impl_->Blend.Select(mode); }

void HeadlessPlatform::SetDestBlend(BlendFactor factor) { impl_->Blend.SetDest(factor); }

void HeadlessPlatform::SetTint(uint8_t red, uint8_t green, uint8_t blue) {
    TintRed = red;
    TintGreen = green;
    TintBlue = blue;
    if (impl_->Raster) impl_->Raster->SetTint(red, green, blue);
}

void HeadlessPlatform::DrawQuad(TextureId texture, const Vertex (&corners)[4],
                                std::string_view label, int frame) {
    DrawnQuad quad;
    quad.Texture = texture;
    quad.Label = label;
    quad.Frame = frame;
    std::copy(std::begin(corners), std::end(corners), quad.Corners);
    // The factors in force are stored with each quad, so a test can see a SetDestBlend override.
    quad.Src = impl_->Blend.Factors.Src;
    quad.Dst = impl_->Blend.Factors.Dst;
    current_.push_back(std::move(quad));
    if (!impl_->Raster) return;
    // Textures are uploaded on their first draw while the raster is on; an unknown texture, or one
    // that fails to upload, is recorded but not rendered.
    if (texture != 0 && !impl_->Raster->Has(texture)) {
        auto it = impl_->Pictures.find(texture);
        if (it == impl_->Pictures.end()) return;
        const Impl::Texture& made = it->second;
        if (!impl_->Raster->Upload(texture, made.Pixels, made.Width, made.Height)) return;
    }
    impl_->Raster->DrawQuad(texture, corners, impl_->Blend.Factors);
}

FontId HeadlessPlatform::OpenFont(const std::string& face, int points, int style) {
    return impl_->Book().Open(face, points, style);
}

void HeadlessPlatform::DrawText(FontId font, int x, int y, std::string_view text, uint32_t argb) {
    // Recorded as the text's box, in the text's colour, with the alpha blending text always uses.
    const float right = static_cast<float>(x + TextWidth(font, text));
    const float bottom = static_cast<float>(y + TextHeight(font));
    // For font 0, or a font the book does not know, both extents are 0, so the text is still
    // recorded, labelled "text:" plus the text, as a box of zero size at x, y.
    DrawnQuad quad;
    quad.Label = "text:" + std::string(text);
    quad.Corners[0] = {static_cast<float>(x), static_cast<float>(y), argb, 0, 0};
    quad.Corners[1] = {right, static_cast<float>(y), argb, 1, 0};
    quad.Corners[2] = {right, bottom, argb, 1, 1};
    quad.Corners[3] = {static_cast<float>(x), bottom, argb, 0, 1};
    current_.push_back(std::move(quad));
    if (impl_->Raster) impl_->Raster->DrawText(impl_->Book(), font, x, y, text, argb);
}

int HeadlessPlatform::TextWidth(FontId font, std::string_view text) {
    // Font 0 never reaches the book, so measuring with no font does not wait for the font thread
    // that Book() joins.
    return font ? impl_->Book().TextWidth(font, text) : 0;
}

int HeadlessPlatform::TextHeight(FontId font) { return font ? impl_->Book().TextHeight(font) : 0; }

Picture HeadlessPlatform::RenderGlyph(FontId font, uint8_t character) {
    return font ? impl_->Book().RenderGlyph(font, character) : Picture{};
}

bool HeadlessPlatform::PollEvent(Event& event) {
    if (events_.empty()) return false;
    event = std::move(events_.front());
    events_.pop_front();
    // Only mouse events move the remembered pointer, so MousePosition reports the last mouse event
    // taken from the queue, not the last one injected.
    if (event.Kind == Event::Type::MouseMove || event.Kind == Event::Type::MouseDown ||
        event.Kind == Event::Type::MouseUp) {
        mouseX_ = event.X;
        mouseY_ = event.Y;
    }
    return true;
}

void HeadlessPlatform::WaitUntil(uint64_t until) {
    // The clock never goes back: waiting for a time already passed leaves now_ as it is, although
    // jitter still adds to it.
    if (until > now_) now_ = until;
    if (jitterMost_ > 0) {
        // splitmix64: a fixed sequence for a seed, whatever the standard library.
        uint64_t z = (jitterState_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        // Jitter falls in 0..most inclusive: with most 1000, each wait adds 0 to 1000 nanoseconds,
        // in the same sequence on every run with that seed.
        now_ += (z ^ (z >> 31)) % (jitterMost_ + 1);
    }
}

void HeadlessPlatform::MousePosition(int& x, int& y) {
    x = mouseX_;
    y = mouseY_;
}

void HeadlessPlatform::LoadEffect(const std::string& name, const std::string& path) {
    // Loading a name again replaces its path and keeps any volume already set for it.
    Effects[name].Path = path;
}

void HeadlessPlatform::SetEffectVolume(const std::string& name, int volume) {
    if (auto it = Effects.find(name); it != Effects.end()) it->second.Volume = volume;
}

void HeadlessPlatform::PlayEffect(const std::string& name) {
    Sounds.push_back({SoundEvent::Kind::PlayEffect, name});
}

void HeadlessPlatform::StopEffect(const std::string& name) {
    Sounds.push_back({SoundEvent::Kind::StopEffect, name});
}

void HeadlessPlatform::PlayTune(const std::string& name, const std::string&) {
    Sounds.push_back({SoundEvent::Kind::PlayTune, name});
}

void HeadlessPlatform::StopTune(const std::string& name) {
    Sounds.push_back({SoundEvent::Kind::StopTune, name});
}

void HeadlessPlatform::ReleaseTune(const std::string& name) {
    Sounds.push_back({SoundEvent::Kind::ReleaseTune, name});
}

bool HeadlessPlatform::MessageBox(const std::string& text, const std::string& caption,
                                  MessageButtons buttons, MessageIcon icon) {
    // Each message is recorded and answered true, whatever its buttons.
    Messages.push_back({text, caption, buttons, icon});
    return true;
}

void HeadlessPlatform::OpenUrl(const std::string& url) {
    // Only web addresses are recorded; anything else is logged without the address itself.
    if (IsWebAddress(url))
        OpenedUrls.push_back(url);
    else
        Log("refused to open a link that is not a web address");
}

HttpAnswer HeadlessPlatform::HttpGet(const std::string& url) {
    HttpRequests.push_back(url);
    return HttpHandler ? HttpHandler(url) : HttpAnswer{false, 0, "", "Connection refused"};
}

HttpAnswer HeadlessPlatform::HttpPost(const std::string& url, std::string_view body) {
    HttpPosts.push_back({url, std::string(body)});
    // The handler receives the copy of the body stored in HttpPosts; with no handler, the post
    // fails as a refused connection.
    return HttpPostHandler ? HttpPostHandler(url, HttpPosts.back().Body)
                           : HttpAnswer{false, 0, "", "Connection refused"};
}

}  // namespace platform
