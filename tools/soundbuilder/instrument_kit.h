// The makings of the tunes' instruments: pitched tones looped on whole cycles, so every note
// rings on without a seam, and drums synthesised as one-shot samples.
#pragma once

#include <functional>
#include <vector>

#include "dsp.h"
#include "xm.h"

namespace soundbuilder {

using Spectrum = std::function<double(int harmonic)>;

// A tone whose harmonic k starts at `attack(k)` and settles to `steady(k)` over the first
// `attackCycles` cycles (a pluck losing its brightness); its last `loopCycles` cycles loop.
// One cycle is `period` frames; harmonics up to `topHarmonic` are used. Peaks at `level`.
XmSample LoopedTone(int period, const Spectrum& attack, const Spectrum& steady, int attackCycles,
                    int loopCycles, int topHarmonic, double level);

// Copies of one tone, each `detune[i]` cycles faster or slower over a loop of `cycles` cycles,
// so they beat against each other as an ensemble does. The whole sample is the loop.
XmSample ChorusTone(int period, int cycles, const std::vector<int>& detune,
                    const Spectrum& spectrum, int topHarmonic, double level,
                    uint64_t phaseSeed = 0);

// A drum or any unpitched sound, played at its own rate when struck at C-4.
XmSample OneShot(const Signal& s, double level, int rate = kEffectRate);

// Drums.
Signal Kick(double fromHz, double toHz, double tau, double click);
Signal Snare(Rng& rng, double toneHz, double noiseTau);
Signal HiHat(Rng& rng, double tau);
Signal FingerSnap(Rng& rng);
Signal Shaker(Rng& rng);

// The volume envelope of a plucked or struck note: full at once, then falling along `points`.
XmEnvelope Envelope(std::initializer_list<XmEnvelopePoint> points, int sustain = -1);

}  // namespace soundbuilder
