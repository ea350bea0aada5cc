// The real game's machine: its frames, events, clock and dialogs. The window is in
// sdl_window.cpp, the gamepads in sdl_pads.cpp.
#include "platform/sdl_platform.h"

#include <malloc.h>

#include <algorithm>
#include <string>

#include "platform/keys.h"
#include "platform/player_text.h"
#include "platform/shell.h"

namespace platform {
namespace {
// The window manager frames and places a new window in a few steps; the window is fitted to the
// screen again after each of its first moves, and is the player's to move after that.
constexpr int kFirstMoves = 4;
}  // namespace

SdlPlatform::~SdlPlatform() {
    sound_.reset();
    renderer_.reset();
    pads_.reset();
    if (window_) {
        SaveWindowPlace();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
}

void SdlPlatform::LoadKeys() {
    if (options_.KeysFile.empty()) return;
    std::string text;
    switch (ReadPlayerText(options_.KeysFile, text)) {
        case FileRead::Ok:
            break;
        case FileRead::Missing:
            // The defaults written out, for the player to change.
            if (options_.SaveFiles) WritePlayerText(options_.KeysFile, DefaultKeyMapText());
            return;
        case FileRead::NotAFile:
        case FileRead::TooLarge:
        case FileRead::Failed:
            return;  // the game's own keys; the file stays the player's
    }
    std::vector<std::string> problems;
    keys_ = ParseKeyMap(text, problems);
    for (const std::string& problem : problems) Log(problem);
}

void SdlPlatform::OpenUrl(const std::string& url) { OpenInBrowser(url); }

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
    if (!shownOnce_) {
        SDL_ShowWindow(window_);
        fitsLeft_ = kFirstMoves;
        FitShownWindow();
    }
    renderer_->Present();
    lastShown_ = now;
    if (!shownOnce_) AfterFirstFrame();
    shownOnce_ = true;
}

void SdlPlatform::AfterFirstFrame() {
    // Without gamepads the game plays on the keyboard. Pads already plugged in are announced as
    // they are found, now as at start.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        pads_ = std::make_unique<GamePads>();
    else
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
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (fitsLeft_ > 0) {
                        --fitsLeft_;
                        FitShownWindow();
                    }
                    return false;
                default:
                    return false;
            }
        case SDL_QUIT:  // SIGINT or SIGTERM, the window's close being only a request
            to.Kind = Event::Type::Terminate;
            return true;
        default:
            return false;
    }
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
        if (pads_ && pads_->Handle(sdl, pending_)) continue;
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

std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options) {
    // The game lets go of a screen's big pictures when it leaves the screen. SDL's textures are
    // held as its own allocations: each as large as a big decoded picture gets a mapping of its
    // own too, so its memory goes back to the system when it is freed; left to itself the
    // allocator would raise the limit and keep them in its heap.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(OwnMappingBytes));
    return std::make_unique<SdlPlatform>(options);
}

}  // namespace platform
