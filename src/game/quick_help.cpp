// The quick help before the first house: the keys fade in, wait for any key, fade out, and the
// countdown starts only then.
#include "app/form.h"
#include "app/screen_sprites.h"
#include "app/states.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/game_states.h"
#include "game/panel.h"

namespace game {

namespace {
constexpr const char* kHelp = "scr_fasthelp";
constexpr int kFadedIn = 120;  // fading in below this
constexpr int kWaitFrom = 122;
constexpr int kClosingFrom = 124;
constexpr int kFadedOut = 244;  // fading out below this
constexpr int kClosed = 245;
constexpr int kMostAlpha = 238;

// Every sprite named like the help picture changes alpha by the given amount, clamped to 0..238,
// so the help never becomes fully opaque.
void StepAlpha(app::TForm1& form, int by) {
    for (int i = 0; i < form.OmegaSprite1.Count(); ++i) {
        engine::TSprite* sprite = form.OmegaSprite1.Items(i);
        if (sprite->Name() != kHelp) continue;
        int alpha = sprite->Alpha() + by;
        if (alpha > kMostAlpha) alpha = kMostAlpha;
        if (alpha < 0) alpha = 0;
        sprite->SetAlpha(alpha);
    }
}
}  // namespace

void EnterQuickHelp(app::TForm1& form) {
    form.ScreenState = app::ssQuickHelp;
    engine::TSprite* help = app::AddPicture(form, kHelp, 195, 110, 5000, kHelp);
    help->SetAlpha(0);
    help->ScaleX = help->ScaleY = 1.0f;
    // StepCounter drives the whole fade from 0; step 0 itself does no fading.
    form.StepCounter = 0;
}

void QuickHelpFrame(app::TForm1& form) {
    GameState& game = Game(form);
    BeginFrame(form);
    form.OmegaSprite1.DrawAll();
    form.OmegaFont1.SetColor(255, 255, 255);
    DrawPanelNumbers(form);
    EndFrame(form);

    const int step = form.StepCounter;
    // Fade-in over steps 1 to 119, 2 per step: 119 × 2 = 238, exactly reaching kMostAlpha.
    if (step > 0 && step < kFadedIn && !game.HelpWaiting && !game.HelpClosing) StepAlpha(form, 2);
    // Waiting starts at step 122. The key flags are cleared first, so a key held from before does
    // not close the help at once.
    if (step == kWaitFrom && !game.HelpWaiting && !game.HelpClosing) {
        form.Keys.Clear();
        game.HelpWaiting = true;
    }
    if (game.HelpWaiting && form.Keys.AnySet()) {
        game.HelpWaiting = false;
        game.HelpClosing = true;
        // Set to 124, the counter becomes 125 after this frame's increment. Steps 125 to 243 each
        // subtract 2 (119 × 2 = 238, back to 0), and step 245 closes.
        form.StepCounter = kClosingFrom;
    }
    if (game.HelpClosing) {
        if (form.StepCounter > kClosingFrom && form.StepCounter < kFadedOut) StepAlpha(form, -2);
        if (form.StepCounter == kClosed) {
            app::LeaveState(form, app::ssQuickHelp);
            StartCountdown(form);
            game.HelpClosing = false;
            form.ScreenState = app::ssPlaying;
        }
    }
    form.StepCounter += 1;
}

void LeaveQuickHelp(app::TForm1& form) {
    KillNamed(form, kHelp);
    form.Keys.Clear();
}

}  // namespace game
