// The action sequences: every action of the thief but walking is a fixed timetable of frames run
// by AnimTimer while the playing frames wait. Nothing reads the keys or tests collisions while
// one plays, so nothing interrupts it; only the countdown goes on.
#pragma once

#include "game/game_state.h"

namespace app {
class TForm1;
}

namespace game {

// The sequence's flag up, StepCounter 0, and the frames to AnimTimer. The frame that starts a
// sequence is still finished and drawn.
void StartSequence(app::TForm1& form, Seq seq);

}  // namespace game
