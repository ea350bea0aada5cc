// The real game's window: where it opens, what it remembers, full screen.
#include <cstdlib>
#include <cstring>

#include "platform/compose_table.h"
#include "platform/player_text.h"
#include "platform/renderer_choice.h"
#include "platform/sdl_platform.h"

namespace platform {
namespace {

// SDL falls back on drivers that draw nowhere when no display answers; a game no one can see
// would run for ever. They serve only when the player names them (the tests do).
bool SeenByNoOne(const char* driver) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || !std::strstr(asked, driver);
}

Area Usable(int display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) SDL_GetDisplayBounds(display, &bounds);
    return {bounds.x, bounds.y, bounds.w, bounds.h};
}

}  // namespace

bool SdlPlatform::StartVideo(std::string& error) {
    // Lent for the video's start only: the browser the game opens gets the player's own.
    const bool lent = LendComposeTable();
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (lent) unsetenv("XCOMPOSEFILE");
    if (started != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    if (SeenByNoOne(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY names one that answers";
        return false;
    }
    return true;
}

std::optional<WindowPlace> SdlPlatform::RememberedPlace() {
    if (options_.WindowFile.empty()) return std::nullopt;
    std::string text;
    switch (ReadPlayerText(options_.WindowFile, text)) {
        case FileRead::Ok:
            break;
        case FileRead::Missing:
            return std::nullopt;
        case FileRead::NotAFile:
        case FileRead::TooLarge:
        case FileRead::Failed:
            windowFileOurs_ = false;
            return std::nullopt;
    }
    const std::optional<WindowPlace> place = ParseWindowPlace(text, 1, 1);
    if (!place)
        Log(options_.WindowFile +
            " holds no place a screen has; the window opens at its first place, which is saved");
    return place;
}

std::optional<WindowPlace> SdlPlatform::RememberedOnScreen(int width, int height) {
    std::optional<WindowPlace> remembered = RememberedPlace();
    if (!remembered) return std::nullopt;
    std::vector<Area> screens;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
        screens.push_back(Usable(display));
    if (screens.empty()) return std::nullopt;
    // The frame is not known before the window is shown: fitted again then (FitShownWindow).
    size_t best = 0;
    int64_t most = 0;
    for (size_t i = 0; i < screens.size(); ++i)
        if (const int64_t overlap = Overlap(*remembered, {}, screens[i]); overlap > most) {
            most = overlap;
            best = i;
        }
    remembered->Width = std::max(remembered->Width, width);
    remembered->Height = std::max(remembered->Height, height);
    return FitPlace(*remembered, {}, screens[best], width, height);
}

Frame SdlPlatform::WindowFrame() const {
    Frame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.Top, &frame.Left, &frame.Bottom, &frame.Right) !=
        0)
        return {};  // no frame, or a system that does not say
    return frame;
}

void SdlPlatform::FitShownWindow() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || fullScreen_) return;
    const Frame frame = WindowFrame();
    WindowPlace now;
    SDL_GetWindowPosition(window_, &now.X, &now.Y);
    SDL_GetWindowSize(window_, &now.Width, &now.Height);
    now.X -= frame.Left;
    now.Y -= frame.Top;
    const WindowPlace fitted = FitPlace(now, frame, Usable(display), pictureWidth_, pictureHeight_);
    if (fitted == now) return;
    SDL_SetWindowSize(window_, fitted.Width, fitted.Height);
    SDL_SetWindowPosition(window_, fitted.X + frame.Left, fitted.Y + frame.Top);
}

void SdlPlatform::SaveWindowPlace() {
    // A window never shown has no place of the player's to remember.
    if (options_.WindowFile.empty() || !options_.SaveFiles || !windowFileOurs_ || !shownOnce_)
        return;
    WindowPlace place = windowed_;  // full screen keeps the window's place from before it
    if (!fullScreen_) {
        // The frame's place, where the window manager puts the frame of a window asked to open
        // there: the client's would creep down by a title bar on every start.
        const Frame frame = WindowFrame();
        SDL_GetWindowPosition(window_, &place.X, &place.Y);
        SDL_GetWindowSize(window_, &place.Width, &place.Height);
        place.X -= frame.Left;
        place.Y -= frame.Top;
    }
    WritePlayerText(options_.WindowFile, FormatWindowPlace(place));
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
    if (!StartVideo(error)) return false;
    pictureWidth_ = width;
    pictureHeight_ = height;
    const std::optional<WindowPlace> remembered = RememberedOnScreen(width, height);
    windowed_ = remembered ? *remembered : OpeningPlace(Usable(0), width, height);
    const int x = remembered ? windowed_.X : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = remembered ? windowed_.Y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // Hidden until its first frame (EndScene): its renderer is chosen first, which may try OpenGL,
    // and the game may still refuse its data. High density: the picture is drawn with the
    // screen's own pixels, not blown up by the desktop afterwards.
    window_ = SDL_CreateWindow(Cp1251ToUtf8(title).c_str(), x, y, windowed_.Width, windowed_.Height,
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
    MeasureRefresh();
    renderer_ = std::make_unique<Renderer>(renderer);
    renderer_->SetTint(tint_[0], tint_[1], tint_[2]);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    fonts_.Start();
    // Only now: a game that found no display has written nothing.
    LoadKeys();
    return true;
}

void SdlPlatform::ToggleFullScreen() {
    if (!window_) {
        fullScreen_ = !fullScreen_;  // the window opens that way
        return;
    }
    const Frame frame = WindowFrame();
    if (!fullScreen_) {
        SDL_GetWindowPosition(window_, &windowed_.X, &windowed_.Y);
        SDL_GetWindowSize(window_, &windowed_.Width, &windowed_.Height);
        windowed_.X -= frame.Left;
        windowed_.Y -= frame.Top;
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    fullScreen_ = !fullScreen_;
    if (!fullScreen_) {
        SDL_SetWindowSize(window_, windowed_.Width, windowed_.Height);
        SDL_SetWindowPosition(window_, windowed_.X + frame.Left, windowed_.Y + frame.Top);
    }
    MeasureRefresh();
}

}  // namespace platform
