// The screen-state machine: one enter and one leave handler per state, dispatched by number, and
// the frame handlers of the three frame timers, each one switch on ScreenState.
#pragma once

#include <cstdint>

namespace app {

class TForm1;

// Values without a handler (1, 4, 10, and 2 or 20 for leaving) do nothing.
void EnterState(TForm1& form, uint8_t state);
void LeaveState(TForm1& form, uint8_t state);

// Menus and the exit screen.
void OmegaTimer1Timer(TForm1& form);
// The in-game menu and the game states.
void GameTimerTimer(TForm1& form);
// The action sequences, while ScreenState stays ssPlaying.
void AnimTimerTimer(TForm1& form);
// The level countdown's second.
void Timer1Timer(TForm1& form);

}  // namespace app
