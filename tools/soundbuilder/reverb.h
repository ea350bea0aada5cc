// A small room: the tail that makes a shot, a chime or a fanfare sit in a house at night
// instead of in a box. Parallel damped combs into allpasses, the classic recipe.
#pragma once

#include "dsp.h"

namespace soundbuilder {

struct Room {
    double Size = 1.0;      // scales the echo spacing: 0.5 a cupboard, 1.5 a hall
    double DecaySec = 1.2;  // time for the tail to fall by 60 dB
    double Damping = 0.4;   // 0 bright walls, 1 heavy curtains
    double Wet = 0.3;       // tail level against the dry sound
};

// The dry sound plus its tail; the result is longer than the input by the decay time.
Signal AddRoom(const Signal& dry, const Room& room, int rate = kEffectRate);

}  // namespace soundbuilder
