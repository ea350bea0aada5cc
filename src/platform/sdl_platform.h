// The real game's machine: an SDL window with its renderer, SDL_mixer sound, system fonts and
// gamepads. Its parts live by subject: the window (sdl_window.cpp), the pads (sdl_pads.h), the
// rest (sdl_platform.cpp).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/blend.h"
#include "platform/fonts.h"
#include "platform/key_map.h"
#include "platform/platform.h"
#include "platform/renderer.h"
#include "platform/sdl_pads.h"
#include "platform/sound.h"
#include "platform/window_place.h"

namespace platform {

class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(const SdlOptions& options)
        : options_(options), start_(SDL_GetPerformanceCounter()) {}
    ~SdlPlatform() override;

    bool OpenDisplay(const std::string& title, int width, int height, std::string& error) override;
    bool IsFullScreen() const override { return fullScreen_; }
    void ToggleFullScreen() override;
    bool PadConnected() const override { return pads_ && pads_->Connected(); }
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
        return Fonts().Open(face, points, style);
    }
    void DrawText(FontId font, int x, int y, std::string_view text, uint32_t argb) override;
    int TextWidth(FontId font, std::string_view text) override {
        return Fonts().TextWidth(font, text);
    }
    int TextHeight(FontId font) override { return Fonts().TextHeight(font); }
    Picture RenderGlyph(FontId font, uint8_t character) override {
        return Fonts().RenderGlyph(font, character);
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
    void OpenUrl(const std::string& url) override;
    HttpAnswer HttpGet(const std::string& url) override { return HttpGetUrl(url); }
    HttpAnswer HttpPost(const std::string& url, std::string_view body) override {
        return HttpPostUrl(url, body);
    }

private:
    // --- The window (sdl_window.cpp) ---
    // SDL's video on a display the player can see: false with `error` set on none, the offscreen
    // and dummy drivers included unless SDL_VIDEODRIVER names them.
    bool StartVideo(std::string& error);
    // The remembered place fitted on the screen it was most on; nothing when there is none.
    std::optional<WindowPlace> RememberedOnScreen(int width, int height);
    std::optional<WindowPlace> RememberedPlace();
    // Once shown, the window manager's frame becomes known (with the window's first moves): the
    // window is fitted again with it.
    void FitShownWindow();
    int fitsLeft_ = 0;
    Frame WindowFrame() const;
    void SaveWindowPlace();
    void MeasureRefresh();

    // What the title's first frame does not need is started once it is shown.
    void AfterFirstFrame();
    bool Translate(const SDL_Event& from, Event& to);
    void LoadKeys();

    const SdlOptions options_;
    KeyMap keys_ = DefaultKeyMap();
    bool altEnter_ = false;  // the Enter of an Alt+Enter is down: its release is the switch's too
    std::unique_ptr<GamePads> pads_;  // once the first frame is shown
    std::vector<Event> pending_;      // pad keys waiting to be handed out
    uint64_t framePeriod_ = 0;        // between two refreshes of the display
    uint64_t lastShown_ = 0;
    bool shownOnce_ = false;

    const uint64_t start_;
    FontBookBehind fonts_;
    FontBook& Fonts() { return fonts_.Book(); }
    std::unique_ptr<Mixer> sound_ = std::make_unique<Mixer>();
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    BlendState blend_;
    uint8_t tint_[3] = {255, 255, 255};
    TextureId nextTexture_ = 1;
    bool fullScreen_ = false;
    // window.cfg is written back only when it was read or missing: a file the game could not read
    // is the player's to mend.
    bool windowFileOurs_ = true;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    WindowPlace windowed_;  // the window's place and size before full screen
};

}  // namespace platform
