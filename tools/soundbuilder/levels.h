// Loudness of a finished sound, and the last touches before it is written: fades so that it
// starts and ends on silence, and one level shared by all the game's effects.
#pragma once

#include "dsp.h"

namespace soundbuilder {

struct Levels {
    double PeakDb = -120;     // largest sample
    double RmsDb = -120;      // whole sound
    double LoudestDb = -120;  // loudest 50 ms window: how loud the sound seems
};

Levels Measure(const Signal& s, int rate = kEffectRate);

// Raised-cosine fade-in and fade-out; the first and last samples become exactly zero.
void FadeEdges(Signal& s, double inSeconds, double outSeconds, int rate = kEffectRate);

// Scales the sound so that its loudest 50 ms sit at `targetDb`, unless that would push a peak
// past `ceilingDb`; short sharp sounds (a tick, a click) therefore end up a little quieter.
void Normalise(Signal& s, double targetDb, double ceilingDb, int rate = kEffectRate);

}  // namespace soundbuilder
