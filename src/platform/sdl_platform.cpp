// The real game's machine: an SDL window with its renderer, SDL_mixer sound, system fonts.
#include <SDL2/SDL.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/blend.h"
#include "platform/compose_table.h"
#include "platform/fonts.h"
#include "platform/key_map.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/renderer.h"
#include "platform/renderer_choice.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/window_place.h"

namespace platform {
namespace {

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Beside the old file and renamed over it: a write cut short never spoils the old one.
void WriteText(const std::string& path, const std::string& text) {
    const std::string part = path + ".tmp";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) {
            Log("cannot write " + path);
            std::remove(part.c_str());
            return;
        }
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        Log("cannot write " + path);
        std::remove(part.c_str());
    }
}

// Gives Xlib the game's compose table while SDL's video starts (see compose_table.h); true when
// it did. Not when the player chose a table of their own, nor in a locale that is not UTF-8,
// whose table speaks another encoding.
bool LendComposeTable() {
    namespace fs = std::filesystem;
    if (std::getenv("XCOMPOSEFILE")) return false;
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::error_code error;
    const fs::path configDir = config && *config ? fs::path(config)
                               : home            ? fs::path(home) / ".config"
                                                 : fs::path();
    if (home && fs::exists(fs::path(home) / ".XCompose", error)) return false;
    if (!configDir.empty() && fs::exists(configDir / "XCompose", error)) return false;
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    for (char& c : locale) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (locale.find("utf-8") == std::string::npos && locale.find("utf8") == std::string::npos)
        return false;
    const fs::path table = fs::absolute(GamePath(ComposeTableFile), error);
    if (error || !fs::is_regular_file(table, error)) return false;
    return setenv("XCOMPOSEFILE", table.c_str(), 1) == 0;
}

// A gamepad's controls as the game's keys; nothing for the rest.
int PadButtonKey(uint8_t button) {
    static constexpr std::pair<uint8_t, int> kKeys[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, vk::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, vk::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, vk::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, vk::Down},
        {SDL_CONTROLLER_BUTTON_A, vk::Space},        {SDL_CONTROLLER_BUTTON_B, vk::Control},
        {SDL_CONTROLLER_BUTTON_X, vk::Return},       {SDL_CONTROLLER_BUTTON_START, vk::P},
        {SDL_CONTROLLER_BUTTON_BACK, vk::Escape},
    };
    for (const auto& [from, key] : kKeys)
        if (from == button) return key;
    return 0;
}

// The left stick leans past half way to press an arrow and must come back past a third to let go,
// so a stick held near the edge does not chatter.
constexpr int kStickPress = 16384, kStickRelease = 10923;

class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(const SdlOptions& options)
        : options_(options), start_(SDL_GetPerformanceCounter()) {
        LoadKeys();
    }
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
    void OpenUrl(const std::string& url) override { OpenInBrowser(url); }
    HttpAnswer HttpGet(const std::string& url) override { return HttpGetUrl(url); }
    HttpAnswer HttpPost(const std::string& url, std::string_view body) override {
        return HttpPostUrl(url, body);
    }

private:
    // What the title's first frame does not need is started once it is shown.
    void AfterFirstFrame();

    // One pad's arrows, buttons and stick, each a source that holds one of the game's keys.
    struct Pad {
        SDL_GameController* Controller = nullptr;
        SDL_JoystickID Id = -1;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> Buttons{};
        int StickX = 0, StickY = 0;  // -1, 0, 1: the arrow the stick holds on each axis
    };
    bool Translate(const SDL_Event& from, Event& to);
    void LoadKeys();
    void SaveWindowPlace();
    std::optional<WindowPlace> RememberedPlace() const;
    void MeasureRefresh();
    // Counts the sources holding each key; a key goes down with its first and up with its last.
    void Hold(int key, bool down);
    void OpenPad(int device);
    void ClosePad(SDL_JoystickID id);
    void PadStick(Pad& pad, uint8_t axis, int value);

    const SdlOptions options_;
    KeyMap keys_ = DefaultKeyMap();
    bool altEnter_ = false;  // the Enter of an Alt+Enter is down: its release is the switch's too
    std::vector<Pad> pads_;
    std::array<int, 256> padHeld_{};
    std::vector<Event> pending_;  // pad keys waiting to be handed out
    uint64_t framePeriod_ = 0;    // between two refreshes of the display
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
    int windowX_ = SDL_WINDOWPOS_CENTERED, windowY_ = SDL_WINDOWPOS_CENTERED;
    int windowWidth_ = 0, windowHeight_ = 0;  // the window's size before full screen
};

SdlPlatform::~SdlPlatform() {
    sound_.reset();
    renderer_.reset();
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.Controller);
    if (window_) {
        SaveWindowPlace();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
}

void SdlPlatform::LoadKeys() {
    if (options_.KeysFile.empty()) return;
    const std::optional<std::string> text = ReadText(options_.KeysFile);
    if (!text) {
        // The defaults written out, for the player to change.
        if (options_.SaveFiles) WriteText(options_.KeysFile, DefaultKeyMapText());
        return;
    }
    std::vector<std::string> problems;
    keys_ = ParseKeyMap(*text, problems);
    for (const std::string& problem : problems) Log(problem);
}

std::optional<WindowPlace> SdlPlatform::RememberedPlace() const {
    if (options_.WindowFile.empty()) return std::nullopt;
    const std::optional<std::string> text = ReadText(options_.WindowFile);
    if (!text) return std::nullopt;
    const std::optional<WindowPlace> place = ParseWindowPlace(*text, 1, 1);
    if (!place) {
        Log(options_.WindowFile + " is damaged; the window opens at its first size");
        return std::nullopt;
    }
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 &&
            Reachable(*place, {bounds.x, bounds.y, bounds.w, bounds.h}))
            return place;
    }
    return std::nullopt;  // its screen is gone
}

void SdlPlatform::SaveWindowPlace() {
    if (options_.WindowFile.empty() || !options_.SaveFiles) return;
    WindowPlace place;
    SDL_GetWindowSize(window_, &place.Width, &place.Height);
    place.X = windowX_;
    place.Y = windowY_;
    if (!fullScreen_) SDL_GetWindowPosition(window_, &place.X, &place.Y);
    // Full screen keeps the window's size from before it.
    if (fullScreen_ && windowWidth_ > 0) {
        place.Width = windowWidth_;
        place.Height = windowHeight_;
    }
    WriteText(options_.WindowFile, FormatWindowPlace(place));
}

void SdlPlatform::MeasureRefresh() {
    // A display that does not say (a virtual one, some drivers) is taken for the usual 60 Hz:
    // every screen shows at least that many.
    constexpr int kUsualRefresh = 60;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    int refresh = kUsualRefresh;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    framePeriod_ = 1'000'000'000ull / static_cast<uint64_t>(refresh);
}

bool SdlPlatform::OpenDisplay(const std::string& title, int width, int height, std::string& error) {
    if (window_) return true;
    // Closing the window is a request the game may refuse; only a signal ends the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The game keeps its own 120 frames a second; the monitor must not slow it down (EndScene
    // shows no more of them than the display can).
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Lent for the video's start only: the browser the game opens gets the player's own.
    const bool lent = LendComposeTable();
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (lent) unsetenv("XCOMPOSEFILE");
    if (started != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    SDL_Rect desktop{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
    WindowPlace place = OpeningPlace({desktop.x, desktop.y, desktop.w, desktop.h}, width, height);
    const std::optional<WindowPlace> remembered = RememberedPlace();
    if (remembered) place = *remembered;
    const int x = remembered ? place.X : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = remembered ? place.Y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // Hidden until its first frame (EndScene): its renderer is chosen first, which may try OpenGL,
    // and the game may still refuse its data. High density: the picture is drawn with the
    // screen's own pixels, not blown up by the desktop afterwards.
    window_ = SDL_CreateWindow(Cp1251ToUtf8(title).c_str(), x, y, place.Width, place.Height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    SDL_Renderer* renderer = window_ ? CreateGameRenderer(window_) : nullptr;
    if (!renderer) {
        error = std::string("cannot open the game window: ") + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The picture stays 800x600; any window size and full screen scale it with the aspect kept,
    // in black bars. Mouse events come in the picture's coordinates too.
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_SetWindowMinimumSize(window_, width, height);
    windowWidth_ = place.Width;
    windowHeight_ = place.Height;
    MeasureRefresh();
    renderer_ = std::make_unique<Renderer>(renderer);
    renderer_->SetTint(tint_[0], tint_[1], tint_[2]);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    fonts_.Start();
    return true;
}

void SdlPlatform::ToggleFullScreen() {
    if (!window_) {
        fullScreen_ = !fullScreen_;  // the window opens that way
        return;
    }
    if (!fullScreen_) {
        SDL_GetWindowPosition(window_, &windowX_, &windowY_);
        SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    fullScreen_ = !fullScreen_;
    if (!fullScreen_) {
        SDL_SetWindowSize(window_, windowWidth_, windowHeight_);
        SDL_SetWindowPosition(window_, windowX_, windowY_);
    }
    MeasureRefresh();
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
    if (!renderer_) return;
    // The logic runs 120 frames a second whatever the display; a frame that would reach the
    // screen before the display's next refresh is left out. A quarter of a period of slack keeps
    // jittery frame times from dropping to every third frame.
    const uint64_t now = Now();
    if (framePeriod_ > 0 && shownOnce_ && now - lastShown_ < framePeriod_ - framePeriod_ / 4) {
        renderer_->Skip();
        return;
    }
    // The window appears with its first picture, never empty.
    if (!shownOnce_) SDL_ShowWindow(window_);
    renderer_->Present();
    lastShown_ = now;
    if (!shownOnce_) AfterFirstFrame();
    shownOnce_ = true;
}

void SdlPlatform::AfterFirstFrame() {
    // Without gamepads the game plays on the keyboard. Pads already plugged in are announced as
    // they are found, now as at start.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log(std::string("no gamepads: ") + SDL_GetError());
    sound_->OpenBehind();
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
    if (renderer_) renderer_->DrawText(Fonts(), font, x, y, text, argb);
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
        case SDL_KEYUP: {
            const bool enter =
                from.key.keysym.sym == SDLK_RETURN || from.key.keysym.sym == SDLK_KP_ENTER;
            // Alt+Enter switches full screen on every screen and is no Enter for the game, its
            // release included.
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
            // Auto-repeat arrives as further key downs, as Windows sends it.
            to.Kind = from.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp;
            to.Key = MappedKey(keys_, from.key.keysym.sym, from.key.keysym.scancode);
            return to.Key != 0;
        }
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
            switch (from.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    to.Kind = Event::Type::CloseRequest;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    to.Kind = Event::Type::Activate;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    to.Kind = Event::Type::Deactivate;
                    return true;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    MeasureRefresh();
                    return false;
                default:
                    return false;
            }
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(from.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(from.cdevice.which);
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (Pad& pad : pads_) {
                const uint8_t button = from.cbutton.button;
                const bool down = from.type == SDL_CONTROLLERBUTTONDOWN;
                if (pad.Id != from.cbutton.which || button >= pad.Buttons.size() ||
                    pad.Buttons[button] == down)
                    continue;
                pad.Buttons[button] = down;
                if (const int key = PadButtonKey(button)) Hold(key, down);
            }
            return false;
        case SDL_CONTROLLERAXISMOTION:
            for (Pad& pad : pads_)
                if (pad.Id == from.caxis.which) PadStick(pad, from.caxis.axis, from.caxis.value);
            return false;
        case SDL_QUIT:  // SIGINT or SIGTERM, the window's close being only a request
            to.Kind = Event::Type::Terminate;
            return true;
        default:
            return false;
    }
}

void SdlPlatform::Hold(int key, bool down) {
    int& held = padHeld_[static_cast<size_t>(key) & 0xFF];
    const int before = held;
    held = std::max(0, held + (down ? 1 : -1));
    if ((before == 0) == (held == 0)) return;  // another control holds it still, or held none
    Event event;
    event.Kind = down ? Event::Type::KeyDown : Event::Type::KeyUp;
    event.Key = key;
    pending_.push_back(event);
}

void SdlPlatform::OpenPad(int device) {
    SDL_GameController* controller = SDL_GameControllerOpen(device);
    if (!controller) {
        Log(std::string("cannot open the gamepad: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const Pad& pad : pads_)
        if (pad.Id == id) {
            SDL_GameControllerClose(controller);  // announced twice: open already
            return;
        }
    Pad pad;
    pad.Controller = controller;
    pad.Id = id;
    pads_.push_back(pad);
}

void SdlPlatform::ClosePad(SDL_JoystickID id) {
    for (auto pad = pads_.begin(); pad != pads_.end(); ++pad) {
        if (pad->Id != id) continue;
        // Whatever it held is let go, as if the player had.
        for (size_t button = 0; button < pad->Buttons.size(); ++button)
            if (pad->Buttons[button])
                if (const int key = PadButtonKey(static_cast<uint8_t>(button))) Hold(key, false);
        PadStick(*pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        PadStick(*pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
        SDL_GameControllerClose(pad->Controller);
        pads_.erase(pad);
        return;
    }
}

void SdlPlatform::PadStick(Pad& pad, uint8_t axis, int value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.StickX : pad.StickY;
    int lean = held;
    if (value >= kStickPress)
        lean = 1;
    else if (value <= -kStickPress)
        lean = -1;
    else if (value > -kStickRelease && value < kStickRelease)
        lean = 0;
    if (lean == held) return;
    const int negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? vk::Left : vk::Up;
    const int positive = axis == SDL_CONTROLLER_AXIS_LEFTX ? vk::Right : vk::Down;
    if (held != 0) Hold(held < 0 ? negative : positive, false);
    if (lean != 0) Hold(lean < 0 ? negative : positive, true);
    held = lean;
}

bool SdlPlatform::PollEvent(Event& event) {
    SDL_Event sdl;
    for (;;) {
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.erase(pending_.begin());
            return true;
        }
        if (!SDL_PollEvent(&sdl)) return false;
        if (Translate(sdl, event)) return true;
    }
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

std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options) {
    // The game lets go of a screen's big pictures when it leaves the screen. SDL's textures are
    // held as its own allocations: each as large as a big decoded picture gets a mapping of its
    // own too, so its memory goes back to the system when it is freed; left to itself the
    // allocator would raise the limit and keep them in its heap.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(OwnMappingBytes));
    return std::make_unique<SdlPlatform>(options);
}

}  // namespace platform
