/*
 * Makes the form's game state on first use, builds the world context for house rooms, and passes
 * name-killing and the four countdown controls on to the shell and its Timer1.
 */
#include "game/game_state.h"

#include "app/form.h"
#include "app/screen_sprites.h"
#include "game/frame.h"

namespace game {

GameState& Game(app::TForm1& form) {
    if (!form.Game) form.Game = std::make_unique<GameState>();
    return *form.Game;
}

world::WorldContext World(app::TForm1& form) {
    // Built anew on each call, so the pictures follow whatever form.Level holds at that moment.
    return world::WorldContext{form.OmegaSprite1,
                               world::Pictures{form.OmegaImageList1.ImageList, form.Level},
                               form.Random};
}

void KillNamed(app::TForm1& form, const char* name) { app::KillByName(form, name); }

void StartCountdown(app::TForm1& form) { form.Timers.Enable(form.Timers.Timer1); }

void StopCountdown(app::TForm1& form) { form.Timers.Disable(form.Timers.Timer1); }

void HoldCountdown(app::TForm1& form) { form.Timers.Hold(form.Timers.Timer1); }

void ResumeCountdown(app::TForm1& form) { form.Timers.Resume(form.Timers.Timer1); }

}  // namespace game
