// The headless back-end: no window, no audio device. A virtual clock, a recording display and
// recorders for everything the game asks of the machine, so tests and quorvel-run can play the
// real game and read what it did.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/platform.h"

namespace platform {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // --- Driving it ---
    // The virtual clock (nanoseconds): starts at 0 and moves only through WaitUntil or Advance.
    void Advance(uint64_t nanos);
    // From now on each WaitUntil wakes late by up to `most` nanoseconds, drawn from `seed`: the
    // countdown's ticks then fall between frames wherever a real clock would put them, the same
    // way for the same seed.
    void SetClockJitter(uint64_t seed, uint64_t most);
    // Queued events are returned by PollEvent in order.
    void Inject(const Event& event);
    // When on, the frames are also drawn by an SDL software renderer into an 800x600 picture,
    // through the real game's drawing code. Textures are only uploaded to it while it is on.
    // SDL's software renderer knows only some of the blend modes (0, 2 and 5 among the game's);
    // the others are drawn as mode 0.
    void SetRaster(bool on);
    // The last frame completed by EndScene (needs SetRaster(true) before its BeginScene), opaque
    // as the window shows it.
    const Picture& LastFrame() const;
    bool SavePng(const Picture& picture, const std::string& path, std::string& error) const;

    // --- What the game did ---
    // Quads of the frame being drawn (cleared by BeginScene) and of the last completed frame,
    // with the corner colours the game gave (the tint is in TintRed..TintBlue). System-font
    // text is recorded as a quad of texture 0 labelled "text:" + the text, covering its box.
    const std::vector<DrawnQuad>& CurrentQuads() const { return current_; }
    const std::vector<DrawnQuad>& LastQuads() const { return last_; }
    struct SoundEvent {
        enum class Kind : uint8_t { PlayEffect, StopEffect, PlayTune, StopTune, ReleaseTune };
        Kind What;
        std::string Name;
    };
    std::vector<SoundEvent> Sounds;
    struct Message {
        std::string Text, Caption;
        MessageButtons Buttons = MessageButtons::Ok;
        MessageIcon Icon = MessageIcon::None;
    };
    std::vector<Message> Messages;        // every box is answered OK
    std::vector<std::string> OpenedUrls;  // web addresses only: others are refused as for real
    std::vector<std::string> HttpRequests;
    // Answers HTTP requests; by default every request fails as a refused connection.
    std::function<HttpAnswer(const std::string& url)> HttpHandler;
    // POSTs as sent, and their answers (refused by default).
    struct Post {
        std::string Url, Body;
    };
    std::vector<Post> HttpPosts;
    std::function<HttpAnswer(const std::string& url, const std::string& body)> HttpPostHandler;
    // Effects as loaded: file and volume (0..100).
    struct Effect {
        std::string Path;
        int Volume = 100;
    };
    std::map<std::string, Effect> Effects;
    std::string Title;  // of the display, once opened
    int FullScreenToggles = 0;
    bool Pad = false;         // a gamepad is plugged in (PadConnected)
    int FramesPresented = 0;  // EndScene calls
    uint8_t TintRed = 255, TintGreen = 255, TintBlue = 255;

    // Platform
    bool OpenDisplay(const std::string& title, int width, int height, std::string& error) override;
    bool IsFullScreen() const override { return fullScreen_; }
    void ToggleFullScreen() override;
    bool PadConnected() const override { return Pad; }
    using Platform::CreateTexture;
    TextureId CreateTexture(Picture&& picture, int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    void ClearScreen(uint32_t argb) override;
    void BeginScene() override;
    void EndScene() override;
    void SetBlendMode(int mode) override;
    void SetDestBlend(BlendFactor factor) override;
    void SetTint(uint8_t red, uint8_t green, uint8_t blue) override;
    void DrawQuad(TextureId texture, const Vertex (&corners)[4], std::string_view label,
                  int frame) override;
    FontId OpenFont(const std::string& face, int points, int style) override;
    void DrawText(FontId font, int x, int y, std::string_view text, uint32_t argb) override;
    int TextWidth(FontId font, std::string_view text) override;
    int TextHeight(FontId font) override;
    Picture RenderGlyph(FontId font, uint8_t character) override;
    uint64_t Now() override { return now_; }
    bool PollEvent(Event& event) override;
    void WaitUntil(uint64_t until) override;
    void MousePosition(int& x, int& y) override;
    void LoadEffect(const std::string& name, const std::string& path) override;
    void SetEffectVolume(const std::string& name, int volume) override;
    void PlayEffect(const std::string& name) override;
    void StopEffect(const std::string& name) override;
    void PlayTune(const std::string& name, const std::string& path) override;
    void StopTune(const std::string& name) override;
    void ReleaseTune(const std::string& name) override;
    bool MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                    MessageIcon icon) override;
    void OpenUrl(const std::string& url) override;
    HttpAnswer HttpGet(const std::string& url) override;
    HttpAnswer HttpPost(const std::string& url, std::string_view body) override;

private:
    struct Impl;  // the software renderer and the fonts
    std::unique_ptr<Impl> impl_;
    uint64_t now_ = 0;
    uint64_t jitterState_ = 0, jitterMost_ = 0;
    std::deque<Event> events_;
    std::vector<DrawnQuad> current_, last_;
    bool fullScreen_ = false;
    int mouseX_ = 0, mouseY_ = 0;
};

}  // namespace platform
