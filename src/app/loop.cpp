#include "app/loop.h"

#include <limits>

#include "app/close.h"
#include "app/form.h"
#include "app/pad_keys.h"
#include "app/startup.h"
#include "app/tape_deck.h"
#include "menus/options.h"
#include "promo/exit_screen.h"

namespace app {

namespace {
// With no timer enabled the loop still wakes now and then to look at the window.
constexpr uint64_t IdleWait = 100000000;  // 0.1 s
// Textures of pictures decoded behind the title are made in the wait between two frames, and
// not in its last moments, so that no frame waits for them.
constexpr uint64_t TextureSlack = 2000000;  // 2 ms

// Alt+Enter: the display switches at once, and the settings say what it is now, so the options
// screen's switch, its Cancel and Config.cfg all agree with what the player sees.
void SwitchFullScreen(TForm1& form) {
    form.Platform.ToggleFullScreen();
    form.Records.FullScreen = form.Platform.IsFullScreen() ? 1 : 0;
    form.SavedFullScreen = form.Records.FullScreen;
    if (form.ScreenState == ssOptions) menus::ShowFullScreenSwitch(form);
}

// A house's moments in which the countdown runs or is about to: the quick help's fade and the
// action sequences (which keep ssPlaying) included.
bool InHouse(ScreenState state) { return state == ssPlaying || state == ssQuickHelp; }

// The player went to another window in the middle of a house: the pause the P key gives, at the
// first frame that may pause, so the countdown does not run out behind his back. The keyboard's
// keys no longer come to the game, so held arrows are let go; as key releases on the taped path
// (the Pause key's for the pause), a replay pauses where this did.
void PauseOnLeaving(TForm1& form) {
    if (!InHouse(form.ScreenState)) return;
    for (const int key : {platform::vk::Left, platform::vk::Right, platform::vk::Pause}) {
        platform::Event release;
        release.Kind = platform::Event::Type::KeyUp;
        release.Key = key;
        TapeEvent(form, release);
        HandleEvent(form, release);
    }
}
}  // namespace

void HandleEvent(TForm1& form, const platform::Event& event) {
    using Type = platform::Event::Type;
    switch (event.Kind) {
        case Type::KeyDown:
            // The focused edit field sees the key first; Backspace also arrives there as its
            // character, as a typed key would.
            if (form.OmegaGUI1.Active) {
                form.OmegaGUI1.KeyDown(event.Key);
                if (event.Key == platform::vk::Back) form.OmegaGUI1.Character(8);
            }
            form.Keys.FormKeyDown(event.Key);
            break;
        case Type::KeyUp:
            // The Pause key waits for the first frame that may pause, however many screens of
            // the house come first; elsewhere it is no key of the game's.
            if (event.Key == platform::vk::Pause) {
                if (InHouse(form.ScreenState)) form.Keys.PauseAsked = true;
                break;
            }
            form.Keys.FormKeyUp(event.Key);
            break;
        case Type::Text:
            if (form.OmegaGUI1.Active)
                for (char c : event.Text) form.OmegaGUI1.Character(static_cast<uint8_t>(c));
            break;
        case Type::MouseDown:
            // The mouse acts only on the exit page, once the GUI has let go of it.
            if (form.ScreenState == ssExitScreen && event.Button == 1)
                promo::ExitScreenMouseDown(form);
            break;
        case Type::CloseRequest:
            AskToClose(form);
            break;
        case Type::Terminate:
            // A signal ends the program at once, but cleanly: the records are still written.
            if (!form.Closed) FormClose(form);
            break;
        case Type::Activate:
            FormActivate(form);
            break;
        case Type::Deactivate:
            PauseOnLeaving(form);
            break;
        case Type::ToggleFullScreen:
            SwitchFullScreen(form);
            break;
        case Type::MouseMove:
        case Type::MouseUp:
            break;
    }
}

bool Step(TForm1& form) {
    // The one path from the window to the logic: what passes here goes on the run's tape.
    platform::Event event;
    while (!form.Closed && form.Platform.PollEvent(event)) {
        // A pad's button goes on the tape as the key it stood for on its screen.
        if (!PadToKey(form.Pad, form.ScreenState, event)) continue;
        TapeEvent(form, event);
        HandleEvent(form, event);
    }
    if (form.Closed) return false;
    uint64_t now = form.Platform.Now();
    if (form.Timers.TakeTick(now)) {
        TapeTick(form);
        if (form.Timers.Timer1.OnTimer) form.Timers.Timer1.OnTimer();
    }
    if (TOmegaTimer* timer = form.Timers.TakeFrame(now)) {
        const ScreenState before = form.ScreenState;
        if (timer->OnTimer) timer->OnTimer();
        TapeFrameRan(form, before);
        return true;
    }
    uint64_t due = form.Timers.NextDue();
    if (due == std::numeric_limits<uint64_t>::max()) due = now + IdleWait;
    const auto more = [&] { return form.Platform.Now() + TextureSlack < due; };
    MakeDecodedPictures(form, false, more);
    if (form.Closed) return false;
    if (form.StartupLeft != BehindTitle::Done && more()) MakeNextBehindTitle(form);
    if (due > now) form.Platform.WaitUntil(due);
    return false;
}

int RunLoop(TForm1& form) {
    while (!form.Closed) Step(form);
    FormDestroy(form);
    return form.ExitCode;
}

}  // namespace app
