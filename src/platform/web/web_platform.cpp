/*
 * Runs the game in a browser. WebPlatform implements Platform with SDL for the canvas and input,
 * the page's JavaScript for full screen, dialogs and new tabs, a FontBook for text and a Renderer
 * for drawing. The constructor loads the key map. OpenDisplay must succeed before anything is
 * drawn, because until then renderer_ is null and every drawing call does nothing. PollEvent turns
 * SDL events into the game's Event through Translate and drops the ones the game has no use for;
 * the sound calls only log, once, that the build is silent.
 */
#include "platform/web/web_platform.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/blend.h"
#include "platform/fonts.h"
#include "platform/key_map.h"
#include "platform/renderer.h"

namespace platform {
namespace {

// The page (web/page.js) owns full screen: it scales the canvas to the screen with its shape
// kept, as the desktop's full screen does. The browser allows it only soon after a key or click.
EM_JS(int, PageToggleFullScreen, (), { return Module.quorvelPage.toggleFullScreen() ? 1 : 0; });
EM_JS(int, PageIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });
// The browser's own dialogs block like the desktop's message boxes.
EM_JS(int, PageConfirm, (const char* text, int okCancel), {
    const message = UTF8ToString(text);
    if (okCancel) return confirm(message) ? 1 : 0;
    alert(message);
    return 1;
});
// Links open in a new tab: the game keeps its own.
EM_JS(void, PageOpenTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });

// Reads the whole file as bytes, or gives nullopt when it cannot be opened.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the file's content; a failed write is logged, not returned.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!(out << text)) Log("cannot write " + path);
}

class WebPlatform final : public Platform {
public:
    // A key file that exists replaces the default map with what it parses, and each problem is
    // logged. A missing file keeps the default map and, when files may be saved, is written with
    // the default text.
    explicit WebPlatform(const SdlOptions& options) : start_(SDL_GetPerformanceCounter()) {
        if (options.KeysFile.empty()) return;
        if (const std::optional<std::string> text = ReadText(options.KeysFile)) {
            std::vector<std::string> problems;
            keys_ = ParseKeyMap(*text, problems);
            for (const std::string& problem : problems) Log(problem);
        } else if (options.SaveFiles) {
            WriteText(options.KeysFile, DefaultKeyMapText());
        }
    }
    // The renderer goes before the window that its SDL renderer draws on.
    ~WebPlatform() override {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }

    bool OpenDisplay(const std::string& title, int width, int height, std::string& error) override;
    // Asks the document itself, so it also reports a full screen the browser left on its own.
    bool IsFullScreen() const override { return PageIsFullScreen() != 0; }
    void ToggleFullScreen() override { PageToggleFullScreen(); }
    using Platform::CreateTexture;
    // Ids count up from 1 so that 0 can mean failure; an id whose upload fails is not given out
    // again.
    TextureId CreateTexture(Picture&& picture, int width, int height) override {
        if (!renderer_) return 0;
        const TextureId id = nextTexture_++;
        const Picture pixels = std::move(picture);
        return renderer_->Upload(id, pixels, width, height) ? id : 0;
    }
    void DestroyTexture(TextureId texture) override {
        if (renderer_) renderer_->Destroy(texture);
    }
    void ClearScreen(uint32_t argb) override {
        if (renderer_) renderer_->Clear(argb);
    }
    void BeginScene() override {}
    // The browser shows the canvas at its own refresh: a frame drawn over by the next one before
    // the page is painted costs only its commands, which the renderer compares and skips.
    void EndScene() override {
        if (renderer_) renderer_->Present();
    }
    void SetBlendMode(int mode) override { blend_.Select(mode); }
    void SetDestBlend(BlendFactor factor) override { blend_.SetDest(factor); }
    // The tint is kept so that one set before OpenDisplay reaches the renderer made there.
    void SetTint(uint8_t red, uint8_t green, uint8_t blue) override {
        tint_[0] = red;
        tint_[1] = green;
        tint_[2] = blue;
        if (renderer_) renderer_->SetTint(red, green, blue);
    }
    void DrawQuad(TextureId texture, const Vertex (&corners)[4], std::string_view, int) override {
        if (renderer_) renderer_->DrawQuad(texture, corners, blend_.Factors);
    }
    FontId OpenFont(const std::string& face, int points, int style) override {
        return fonts_.Open(face, points, style);
    }
    void DrawText(FontId font, int x, int y, std::string_view text, uint32_t argb) override {
        if (renderer_) renderer_->DrawText(fonts_, font, x, y, text, argb);
    }
    int TextWidth(FontId font, std::string_view text) override {
        return fonts_.TextWidth(font, text);
    }
    int TextHeight(FontId font) override { return fonts_.TextHeight(font); }
    Picture RenderGlyph(FontId font, uint8_t character) override {
        return fonts_.RenderGlyph(font, character);
    }
    // Nanoseconds since construction. The ticks are split into whole seconds and a remainder, so
    // only the remainder, which is below the frequency, is multiplied by a billion: at 1,000,000
    // ticks a second, 2,500,000 ticks give 2 * 1e9 + 500,000 * 1e9 / 1e6 = 2,500,000,000.
    uint64_t Now() override {
        const uint64_t ticks = SDL_GetPerformanceCounter() - start_;
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        return ticks / frequency * 1'000'000'000 + ticks % frequency * 1'000'000'000 / frequency;
    }
    // Skips the events Translate drops and returns at the first one it keeps; returns false once
    // SDL's queue is empty.
    bool PollEvent(Event& event) override {
        SDL_Event sdl;
        while (SDL_PollEvent(&sdl))
            if (Translate(sdl, event)) return true;
        return false;
    }
    // The browser's event loop is the page's: the program returns to it after each turn and is
    // called again at the next animation frame (web/main.cpp), so there is nothing to wait for.
    void WaitUntil(uint64_t) override {}
    // Window coordinates, the same as mouse events carry.
    void MousePosition(int& x, int& y) override {
        int windowX = 0, windowY = 0;
        SDL_GetMouseState(&windowX, &windowY);
        x = windowX;
        y = windowY;
    }
    // Sound: the browser build is silent for now; the game plays on as without a device.
    void LoadEffect(const std::string&, const std::string&) override { Silent(); }
    void SetEffectVolume(const std::string&, int) override {}
    void PlayEffect(const std::string&) override {}
    void StopEffect(const std::string&) override {}
    void PlayTune(const std::string&, const std::string&) override { Silent(); }
    void StopTune(const std::string&) override {}
    void ReleaseTune(const std::string&) override {}
    // The caption heads the text as its own paragraph. An OK-only box always returns true, because
    // the page answers 1 after the alert.
    bool MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                    MessageIcon) override {
        const std::string message = Cp1251ToUtf8(caption) + "\n\n" + Cp1251ToUtf8(text);
        return PageConfirm(message.c_str(), buttons == MessageButtons::OkCancel) != 0;
    }
    void OpenUrl(const std::string& url) override {
        if (!IsWebAddress(url)) {
            Log("not a web address, not opened: " + url);
            return;
        }
        PageOpenTab(url.c_str());
    }
    HttpAnswer HttpGet(const std::string& url) override { return HttpGetUrl(url); }
    HttpAnswer HttpPost(const std::string& url, std::string_view body) override {
        return HttpPostUrl(url, body);
    }

private:
    bool Translate(const SDL_Event& from, Event& to);
    // Logs the silence once, however many sounds are asked for.
    void Silent() {
        if (!toldSilent_) Log("no sound in the browser build");
        toldSilent_ = true;
    }

    KeyMap keys_ = DefaultKeyMap();
    const uint64_t start_;
    FontBook fonts_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    BlendState blend_;
    uint8_t tint_[3] = {255, 255, 255};
    TextureId nextTexture_ = 1;
    bool toldSilent_ = false;
    bool altEnter_ = false;  // the Enter of an Alt+Enter is down: its release is the switch's too
};

// Once a window exists, later calls keep it and return true. Text input is started so that typed
// characters arrive as SDL_TEXTINPUT events.
bool WebPlatform::OpenDisplay(const std::string& title, int width, int height, std::string& error) {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no canvas: ") + SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow(Cp1251ToUtf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                               SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    SDL_Renderer* renderer =
        window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        error = std::string("cannot draw on the canvas: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(renderer);
    renderer_->SetTint(tint_[0], tint_[1], tint_[2]);
    SDL_StartTextInput();
    return true;
}

// Each event starts from a default Event, so no field of the last one carries over.
bool WebPlatform::Translate(const SDL_Event& from, Event& to) {
    to = Event{};
    switch (from.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Alt+Enter switches full screen, as on the desktop, and is no Enter for the game.
            const bool enter =
                from.key.keysym.sym == SDLK_RETURN || from.key.keysym.sym == SDLK_KP_ENTER;
            // Trace: with Alt down, pressing Enter gives ToggleFullScreen and sets altEnter_.
            // Enter's repeats and its release are then swallowed, and the release clears the flag,
            // so the game never sees that Enter.
            if (enter && from.type == SDL_KEYDOWN && (from.key.keysym.mod & KMOD_ALT) &&
                !from.key.repeat) {
                altEnter_ = true;
                to.Kind = Event::Type::ToggleFullScreen;
                return true;
            }
            if (enter && altEnter_) {
                if (from.type == SDL_KEYUP) altEnter_ = false;
                return false;
            }
            to.Kind = from.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp;
            // A key the map does not know gives 0 and is dropped.
            to.Key = MappedKey(keys_, from.key.keysym.sym, from.key.keysym.scancode);
            return to.Key != 0;
        }
        case SDL_TEXTINPUT:
            to.Kind = Event::Type::Text;
            to.Text = Utf8ToCp1251(from.text.text);
            // Text that converts to nothing in the game's code page is dropped.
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
            to.Button = from.button.button;
            to.X = from.button.x;
            to.Y = from.button.y;
            return true;
        case SDL_WINDOWEVENT:
            // The page hidden or left: the game pauses as when its desktop window loses focus.
            switch (from.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    to.Kind = Event::Type::Activate;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                    to.Kind = Event::Type::Deactivate;
                    return true;
                default:
                    // Any other window event only invalidates the renderer and is not passed on.
                    if (renderer_) renderer_->Invalidate();
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace

// The only way to make a WebPlatform, since the class is private to this file.
std::unique_ptr<Platform> CreateWebPlatform(const SdlOptions& options) {
    return std::make_unique<WebPlatform>(options);
}

}  // namespace platform
