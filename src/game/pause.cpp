// The pause: the level stands still under the "pause" picture, everything dimmed, the countdown
// stopped; F1, P or Escape goes on.
#include "app/form.h"
#include "app/screen_sprites.h"
#include "app/states.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/game_states.h"
#include "game/panel.h"

namespace game {

namespace vk = platform::vk;

namespace {
// One grey level serves both the sprite tint and the font while paused; resuming restores 255 for
// both.
constexpr uint8_t kDim = 160;
}  // namespace

void EnterPaused(app::TForm1& form) {
    KillNamed(form, "value");
    form.ScreenState = app::ssPaused;
    app::AddPicture(form, "pause", 140, 210, 2000, "pause");
    form.Platform.SetTint(kDim, kDim, kDim);
    form.OmegaFont1.SetColor(kDim, kDim, kDim);
}

void PausedFrame(app::TForm1& form) {
    BeginFrame(form);
    form.OmegaSprite1.DrawAll();
    // Only the dimmed numbers are drawn over the sprites; PausedFrame never draws the countdown
    // text, so no time shows while paused.
    form.OmegaFont1.SetColor(kDim, kDim, kDim);
    DrawPanelNumbers(form);
    EndFrame(form);
    app::KeyFlags& keys = form.Keys;
    if (keys.KeyDown[vk::F1] || keys.KeyDown[vk::P] || keys.KeyDown[vk::Escape]) {
        // All three are cleared so the press that resumes is not read again by the playing screen,
        // where F1 and P ask for a pause.
        keys.KeyDown[vk::F1] = keys.KeyDown[vk::P] = keys.KeyDown[vk::Escape] = false;
        ResumeCountdown(form);
        app::LeaveState(form, app::ssPaused);
        form.ScreenState = app::ssPlaying;
        form.Platform.SetTint(255, 255, 255);
        form.OmegaFont1.SetColor(255, 255, 255);
    }
}

void LeavePaused(app::TForm1& form) {
    form.Keys.Clear();
    KillNamed(form, "pause");
}

}  // namespace game
