// The level countdown: one second off per Timer1 tick, a "tic" in the last ten, and time up at
// 0:00, held back while an action sequence plays so that nothing interrupts one.
#include "app/form.h"
#include "app/states.h"
#include "game/game_state.h"
#include "game/game_states.h"

namespace game {

void CountdownTick(app::TForm1& form) {
    if (form.Minutes != 0 || form.Seconds != 0) form.Seconds -= 1;
    if (form.Minutes == 0 && form.Seconds > 0 && form.Seconds < 11 && form.Records.SoundOn != 0)
        form.PlayEffect("tic");
    if (form.Seconds == -1) {
        form.Seconds = 59;
        form.Minutes -= 1;
    }
    const GameState& game = Game(form);
    if (form.Seconds <= 0 && form.Minutes <= 0 && !game.AnySequence() && !game.TimeBonusRunning) {
        form.StepCounter = 0;
        app::EnterState(form, app::ssTimeUp);
    }
}

}  // namespace game
