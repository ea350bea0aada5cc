// The real game's machine: an SDL window with its renderer, SDL_mixer sound, system fonts.
#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/blend.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/renderer.h"
#include "platform/renderer_choice.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace platform {
namespace {

class SdlPlatform final : public Platform {
public:
    SdlPlatform() : start_(SDL_GetPerformanceCounter()) {}
    ~SdlPlatform() override;

    bool OpenDisplay(const std::string& title, int width, int height, std::string& error) override;
    bool IsFullScreen() const override { return fullScreen_; }
    void ToggleFullScreen() override;
    using Platform::CreateTexture;
    TextureId CreateTexture(Picture&& picture, int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    void ClearScreen(uint32_t argb) override;
    void BeginScene() override {}
    void EndScene() override;
    void SetBlendMode(int mode) override { blend_.Select(mode); }
    void SetDestBlend(BlendFactor factor) override { blend_.SetDest(factor); }
    void SetTint(uint8_t red, uint8_t green, uint8_t blue) override;
    void DrawQuad(TextureId texture, const Vertex (&corners)[4], std::string_view label,
                  int frame) override;
    FontId OpenFont(const std::string& face, int points, int style) override {
        return fonts_.Open(face, points, style);
    }
    void DrawText(FontId font, int x, int y, std::string_view text, uint32_t argb) override;
    int TextWidth(FontId font, std::string_view text) override {
        return fonts_.TextWidth(font, text);
    }
    int TextHeight(FontId font) override { return fonts_.TextHeight(font); }
    Picture RenderGlyph(FontId font, uint8_t character) override {
        return fonts_.RenderGlyph(font, character);
    }
    uint64_t Now() override;
    bool PollEvent(Event& event) override;
    void WaitUntil(uint64_t until) override;
    void MousePosition(int& x, int& y) override;
    void LoadEffect(const std::string& name, const std::string& path) override {
        sound_->LoadEffect(name, path);
    }
    void SetEffectVolume(const std::string& name, int volume) override {
        sound_->SetEffectVolume(name, volume);
    }
    void PlayEffect(const std::string& name) override { sound_->PlayEffect(name); }
    void StopEffect(const std::string& name) override { sound_->StopEffect(name); }
    void PlayTune(const std::string& name, const std::string& path) override {
        sound_->PlayTune(name, path);
    }
    void StopTune(const std::string& name) override { sound_->StopTune(name); }
    void ReleaseTune(const std::string& name) override { sound_->ReleaseTune(name); }
    bool MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                    MessageIcon icon) override;
    void OpenUrl(const std::string& url) override { OpenInBrowser(url); }
    HttpAnswer HttpGet(const std::string& url) override { return HttpGetUrl(url); }
    HttpAnswer HttpPost(const std::string& url, std::string_view body) override {
        return HttpPostUrl(url, body);
    }

private:
    bool Translate(const SDL_Event& from, Event& to);

    const uint64_t start_;
    FontBook fonts_;
    std::unique_ptr<Mixer> sound_ = std::make_unique<Mixer>();
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    BlendState blend_;
    uint8_t tint_[3] = {255, 255, 255};
    TextureId nextTexture_ = 1;
    bool fullScreen_ = false;
    int windowX_ = SDL_WINDOWPOS_CENTERED, windowY_ = SDL_WINDOWPOS_CENTERED;
};

SdlPlatform::~SdlPlatform() {
    sound_.reset();
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlPlatform::OpenDisplay(const std::string& title, int width, int height, std::string& error) {
    if (window_) return true;
    // Closing the window is a request the game may refuse; only a signal ends the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The game keeps its own 120 frames a second; the monitor must not slow it down.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Hidden until its renderer is chosen, which may try OpenGL first.
    window_ = SDL_CreateWindow(
        Cp1251ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_HIDDEN | (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    SDL_Renderer* renderer = window_ ? CreateGameRenderer(window_) : nullptr;
    if (!renderer) {
        error = std::string("cannot open the game window: ") + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The picture stays 800x600; full screen scales it with the aspect kept, in black bars.
    // Mouse events come in the picture's coordinates too.
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_ShowWindow(window_);
    renderer_ = std::make_unique<Renderer>(renderer);
    renderer_->SetTint(tint_[0], tint_[1], tint_[2]);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    return true;
}

void SdlPlatform::ToggleFullScreen() {
    if (!window_) {
        fullScreen_ = !fullScreen_;  // the window opens that way
        return;
    }
    if (!fullScreen_) SDL_GetWindowPosition(window_, &windowX_, &windowY_);
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    fullScreen_ = !fullScreen_;
    if (!fullScreen_) SDL_SetWindowPosition(window_, windowX_, windowY_);
}

TextureId SdlPlatform::CreateTexture(Picture&& picture, int width, int height) {
    if (!renderer_) {
        Log("cannot make a texture before the display is open");
        return 0;
    }
    const TextureId id = nextTexture_++;
    // The renderer copies the pixels into its texture; this copy goes at once.
    const Picture pixels = std::move(picture);
    return renderer_->Upload(id, pixels, width, height) ? id : 0;
}

void SdlPlatform::DestroyTexture(TextureId texture) {
    if (renderer_) renderer_->Destroy(texture);
}

void SdlPlatform::ClearScreen(uint32_t argb) {
    if (renderer_) renderer_->Clear(argb);
}

void SdlPlatform::EndScene() {
    if (renderer_) renderer_->Present();
}

void SdlPlatform::SetTint(uint8_t red, uint8_t green, uint8_t blue) {
    tint_[0] = red;
    tint_[1] = green;
    tint_[2] = blue;
    if (renderer_) renderer_->SetTint(red, green, blue);
}

void SdlPlatform::DrawQuad(TextureId texture, const Vertex (&corners)[4], std::string_view, int) {
    if (renderer_) renderer_->DrawQuad(texture, corners, blend_.Factors);
}

void SdlPlatform::DrawText(FontId font, int x, int y, std::string_view text, uint32_t argb) {
    if (renderer_) renderer_->DrawText(fonts_, font, x, y, text, argb);
}

uint64_t SdlPlatform::Now() {
    const uint64_t ticks = SDL_GetPerformanceCounter() - start_;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    return ticks / frequency * 1'000'000'000 + ticks % frequency * 1'000'000'000 / frequency;
}

bool SdlPlatform::Translate(const SDL_Event& from, Event& to) {
    to = Event{};
    switch (from.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat arrives as further key downs, as Windows sends it.
            to.Kind = from.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp;
            to.Key = VirtualKey(from.key.keysym.sym, from.key.keysym.scancode);
            return to.Key != 0;
        case SDL_TEXTINPUT:
            to.Kind = Event::Type::Text;
            to.Text = Utf8ToCp1251(from.text.text);
            return !to.Text.empty();
        case SDL_MOUSEMOTION:
            to.Kind = Event::Type::MouseMove;
            to.X = from.motion.x;
            to.Y = from.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            to.Kind =
                from.type == SDL_MOUSEBUTTONDOWN ? Event::Type::MouseDown : Event::Type::MouseUp;
            to.Button = from.button.button;  // SDL numbers left 1, middle 2, right 3 too
            to.X = from.button.x;
            to.Y = from.button.y;
            return true;
        case SDL_WINDOWEVENT:
            if (from.window.event == SDL_WINDOWEVENT_CLOSE) {
                to.Kind = Event::Type::CloseRequest;
                return true;
            }
            if (from.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                to.Kind = Event::Type::Activate;
                return true;
            }
            return false;
        case SDL_QUIT:  // SIGINT or SIGTERM, the window's close being only a request
            to.Kind = Event::Type::Terminate;
            return true;
        default:
            return false;
    }
}

bool SdlPlatform::PollEvent(Event& event) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl))
        if (Translate(sdl, event)) return true;
    return false;
}

void SdlPlatform::WaitUntil(uint64_t until) {
    for (uint64_t now = Now(); now < until; now = Now()) {
        // Whole milliseconds, rounded up: at most about one late, never a busy loop.
        const int ms =
            static_cast<int>(std::min<uint64_t>((until - now + 999'999) / 1'000'000, 1'000'000));
        if (!window_) {
            SDL_Delay(static_cast<uint32_t>(ms));
        } else if (SDL_WaitEventTimeout(nullptr, ms)) {
            return;  // an event is waiting
        }
    }
}

void SdlPlatform::MousePosition(int& x, int& y) {
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    float logicalX = static_cast<float>(windowX), logicalY = static_cast<float>(windowY);
    if (renderer_)
        SDL_RenderWindowToLogical(renderer_->Sdl(), windowX, windowY, &logicalX, &logicalY);
    x = static_cast<int>(logicalX);
    y = static_cast<int>(logicalY);
}

bool SdlPlatform::MessageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons, MessageIcon icon) {
    const std::string utf8Text = Cp1251ToUtf8(text), utf8Caption = Cp1251ToUtf8(caption);
    const bool okCancel = buttons == MessageButtons::OkCancel;
    // Escape answers Cancel, or OK when OK is all there is.
    const uint32_t okKeys = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                            (okCancel ? 0u : uint32_t{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT});
    const SDL_MessageBoxButtonData choices[2] = {
        {okKeys, 1, "OK"}, {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"}};
    const uint32_t flags = icon == MessageIcon::Error         ? SDL_MESSAGEBOX_ERROR
                           : icon == MessageIcon::Information ? SDL_MESSAGEBOX_INFORMATION
                                                              : 0;
    const SDL_MessageBoxData box{
        flags, window_, utf8Caption.c_str(), utf8Text.c_str(), okCancel ? 2 : 1, choices, nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        // No display to show it on: the player reads it in the terminal.
        Log(utf8Caption + ": " + utf8Text);
        return true;
    }
    return !okCancel || chosen == 1;
}

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace platform
