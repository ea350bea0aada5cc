// The screen-state machine: one enter and one leave handler per state, dispatched by number, and
// the frame handlers of the three frame timers, each one switch on ScreenState.
#pragma once

#include "app/screen_state.h"

namespace app {

class TForm1;

// States without a handler (the title for both, the exit screen for leaving) do nothing.
void EnterState(TForm1& form, ScreenState state);
void LeaveState(TForm1& form, ScreenState state);

// Menus and the exit screen.
void OmegaTimer1Timer(TForm1& form);
// The in-game menu and the game states.
void GameTimerTimer(TForm1& form);
// The action sequences, while ScreenState stays ssPlaying.
void AnimTimerTimer(TForm1& form);
// The level countdown's second.
void Timer1Timer(TForm1& form);

}  // namespace app
