/*
 * Plays a recorded tape in a window. ReplayViewer checks the tape against the game's data, then
 * runs a whole TForm1 on a ReplayScreen that wraps the real platform. Each Turn drains the
 * window's events into the viewer's own controls, then plays one taped frame when it is due.
 * Frames before the tape's GameStart run hidden and without waiting. ReplayInWindow repeats Turn
 * and sleeps until the wake time that Turn returns.
 */
#include "app/replay_window.h"

#include <algorithm>

#include "app/form.h"
#include "app/loop.h"
#include "app/startup.h"

namespace app {

namespace {

// Speeds are powers of two from 1 to this cap: 1, 2, 4, 8.
constexpr int kFastest = 8;
// Behind by more than this, the replay stops catching up and goes on from now.
constexpr uint64_t kMostBehind = SecondInterval / 4;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The window as a replay uses it: whatever the taped run did outside the game (links, the web,
// message boxes, full screen) is not done again, and while the run before the taped game is
// skipped nothing is drawn or heard. The speed is shown in a corner.
class ReplayScreen : public platform::Platform {
public:
    explicit ReplayScreen(platform::Platform& real) : real_(real) {}

    // Starts hidden; Turn decides it again before every frame.
    bool Hidden = true;
    int Speed = 1;

    bool OpenDisplay(const std::string& title, int width, int height, std::string& error) override {
        return real_.OpenDisplay(title, width, height, error);
    }
    bool IsFullScreen() const override { return real_.IsFullScreen(); }
    // A taped Alt+Enter leaves the viewer's display as it is.
    void ToggleFullScreen() override {}
    bool PadConnected() const override { return real_.PadConnected(); }
    platform::TextureId CreateTexture(platform::Picture&& picture, int width, int height) override {
        return real_.CreateTexture(std::move(picture), width, height);
    }
    void DestroyTexture(platform::TextureId texture) override { real_.DestroyTexture(texture); }
    void ClearScreen(uint32_t argb) override {
        if (!Hidden) real_.ClearScreen(argb);
    }
    void BeginScene() override {
        if (!Hidden) real_.BeginScene();
    }
    void EndScene() override {
        if (Hidden) return;
        // Opened on the first shown frame and kept after that.
        if (!font_) font_ = real_.OpenFont("verdana", 10, 1);
        // The game's code page has no multiplication sign: a letter x every face has.
        const std::string label = "REPLAY x" + std::to_string(Speed);
        // Right-aligned at x 790 of the 800-wide screen and 6 pixels down. It is drawn before the
        // real EndScene, so it lies over the frame.
        real_.DrawText(font_, 790 - real_.TextWidth(font_, label), 6, label, kWhite);
        real_.EndScene();
    }
    void SetBlendMode(int mode) override { real_.SetBlendMode(mode); }
    void SetDestBlend(platform::BlendFactor factor) override { real_.SetDestBlend(factor); }
    void SetTint(uint8_t red, uint8_t green, uint8_t blue) override {
        real_.SetTint(red, green, blue);
    }
    void DrawQuad(platform::TextureId texture, const platform::Vertex (&corners)[4],
                  std::string_view label, int frame) override {
        if (!Hidden) real_.DrawQuad(texture, corners, label, frame);
    }
    platform::FontId OpenFont(const std::string& face, int points, int style) override {
        return real_.OpenFont(face, points, style);
    }
    void DrawText(platform::FontId font, int x, int y, std::string_view text,
                  uint32_t argb) override {
        if (!Hidden) real_.DrawText(font, x, y, text, argb);
    }
    int TextWidth(platform::FontId font, std::string_view text) override {
        return real_.TextWidth(font, text);
    }
    int TextHeight(platform::FontId font) override { return real_.TextHeight(font); }
    platform::Picture RenderGlyph(platform::FontId font, uint8_t character) override {
        return real_.RenderGlyph(font, character);
    }
    uint64_t Now() override { return real_.Now(); }
    bool PollEvent(platform::Event& event) override { return real_.PollEvent(event); }
    void WaitUntil(uint64_t until) override { real_.WaitUntil(until); }
    void MousePosition(int& x, int& y) override { real_.MousePosition(x, y); }
    void LoadEffect(const std::string& name, const std::string& path) override {
        real_.LoadEffect(name, path);
    }
    void SetEffectVolume(const std::string& name, int volume) override {
        real_.SetEffectVolume(name, volume);
    }
    void PlayEffect(const std::string& name) override {
        if (!Hidden) real_.PlayEffect(name);
    }
    void StopEffect(const std::string& name) override { real_.StopEffect(name); }
    // Tunes follow the run even unheard, so the taped game starts with its own.
    void PlayTune(const std::string& name, const std::string& path) override {
        real_.PlayTune(name, path);
    }
    void StopTune(const std::string& name) override { real_.StopTune(name); }
    void ReleaseTune(const std::string& name) override { real_.ReleaseTune(name); }
    bool MessageBox(const std::string& text, const std::string&, platform::MessageButtons,
                    platform::MessageIcon) override {
        platform::Log("replay: " + platform::Cp1251ToUtf8(text));
        // Logged rather than shown, and answered true without waiting for anyone.
        return true;
    }
    void OpenUrl(const std::string&) override {}
    platform::HttpAnswer HttpGet(const std::string&) override {
        // Every request fails with this message, so nothing leaves the machine during a replay.
        return {false, 0, "", "a replay sends nothing"};
    }
    platform::HttpAnswer HttpPost(const std::string&, std::string_view) override {
        return {false, 0, "", "a replay sends nothing"};
    }

private:
    platform::Platform& real_;
    platform::FontId font_ = 0;
};

enum class Control : uint8_t { None, Leave };

Control Viewer(ReplayScreen& screen, const platform::Event& event) {
    namespace vk = platform::vk;
    switch (event.Kind) {
        case platform::Event::Type::KeyDown:
            if (event.Key == vk::Escape || event.Key == vk::PadB || event.Key == vk::PadBack)
                return Control::Leave;
            // Keys 1 to 4 give 1 << (n-1): key 3 gives speed 4.
            if (event.Key >= vk::Key0 + 1 && event.Key <= vk::Key0 + 4)
                screen.Speed = 1 << (event.Key - vk::Key0 - 1);
            // Right doubles the speed up to 8 and Left halves it down to 1: 8, 4, 2, 1.
            if (event.Key == vk::Right) screen.Speed = std::min(kFastest, screen.Speed * 2);
            if (event.Key == vk::Left) screen.Speed = std::max(1, screen.Speed / 2);
            return Control::None;
        case platform::Event::Type::CloseRequest:
        case platform::Event::Type::Terminate:
            return Control::Leave;
        case platform::Event::Type::KeyUp:
        case platform::Event::Type::Text:
        case platform::Event::Type::MouseMove:
        case platform::Event::Type::MouseDown:
        case platform::Event::Type::MouseUp:
        case platform::Event::Type::Activate:
        case platform::Event::Type::Deactivate:
        case platform::Event::Type::ToggleFullScreen:
            return Control::None;
    }
    return Control::None;
}

void Unplayable(platform::Platform& platform, const std::string& message) {
    platform::Log(message);
    platform.MessageBox(platform::Utf8ToCp1251(message), "Quorvel", platform::MessageButtons::Ok,
                        platform::MessageIcon::Error);
}

}  // namespace

// Form is built on Screen, so Screen must stay declared before it.
struct ReplayViewer::Run {
    explicit Run(platform::Platform& platform) : Screen(platform), Form(Screen) {}
    ReplayScreen Screen;
    TForm1 Form;
    // True only after FormCreate succeeded, so the destructor destroys a created form only.
    bool Created = false;
    // When the next shown frame is due, in the units of Now.
    uint64_t Due = 0;
    bool Ran = true;  // a frame of the tape ran last time: skipping may go on
};

ReplayViewer::ReplayViewer(platform::Platform& platform) : platform_(platform) {}

ReplayViewer::~ReplayViewer() {
    if (run_ && run_->Created) FormDestroy(run_->Form);
}

bool ReplayViewer::Start(const std::string& path, int speed) {
    records::Tape tape;
    const records::TapeReading reading = records::ReadTapeFile(path, tape);
    std::string message = reading.Message;
    // A tape that cannot be read, or that does not verify against the present game data, is
    // refused with a message box. The message may come from the reading or from CheckTape.
    if (reading.Problem != records::TapeProblem::None ||
        CheckTape(tape, GameDataHash(), message) != Verdict::Verified) {
        Unplayable(platform_, message);
        return false;
    }
    run_ = std::make_unique<Run>(platform_);
    // A speed of 0 becomes 1 and a speed of 20 becomes 8.
    run_->Screen.Speed = std::clamp(speed, 1, kFastest);
    TForm1& form = run_->Form;
    form.Tapes.Playing = true;
    form.Tapes.Tape = std::move(tape);
    // On failure Created stays false, so the destructor leaves the form alone.
    if (!FormCreate(form)) return false;
    run_->Created = true;
    FormShow(form);
    FormActivate(form);
    // The first shown frame is due at once.
    run_->Due = run_->Screen.Now();
    return true;
}

bool ReplayViewer::Turn(uint64_t& wake) {
    ReplayScreen& screen = run_->Screen;
    TForm1& form = run_->Form;
    platform::Event event;
    while (screen.PollEvent(event))
        if (Viewer(screen, event) == Control::Leave) return false;
    const uint64_t now = screen.Now();
    // Hidden while the tape is still before its GameStart. Once a play finds the tape ended (Ran
    // false), the screen always shows.
    screen.Hidden = run_->Ran && form.Tapes.Frames < form.Tapes.Tape.GameStart;
    wake = now;
    // A shown frame that is early waits until Due, and no frame runs.
    if (!screen.Hidden && now < run_->Due) {
        wake = run_->Due;
        return true;
    }
    run_->Ran = PlayTapeFrame(form);
    // Past the tape's end the last screen stays on, with no one at the keys.
    TOmegaTimer* timer = form.Timers.Hook();
    // After the tape has ended, the frame timer's handler is called directly on each turn, so the
    // last screen keeps being drawn.
    if (!run_->Ran && !form.Closed && timer && timer->Enabled && timer->OnTimer) timer->OnTimer();
    // Hidden frames, and frames lagging more than a quarter second, restart the schedule from now,
    // so missed frames are not played in a burst. Otherwise Due advances from its last value and
    // keeps a steady pace.
    if (screen.Hidden || now > run_->Due + kMostBehind) run_->Due = now;
    // At speed 4, frames come every quarter of FrameInterval.
    run_->Due += FrameInterval / static_cast<uint64_t>(screen.Speed);
    return true;
}

const TForm1& ReplayViewer::Form() const { return run_->Form; }

int ReplayInWindow(platform::Platform& platform, const std::string& path) {
    ReplayViewer viewer(platform);
    if (!viewer.Start(path, 1)) return 1;
    uint64_t wake = 0;
    while (viewer.Turn(wake)) platform.WaitUntil(wake);
    return 0;
}

}  // namespace app
