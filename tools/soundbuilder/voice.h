// A human voice by formant synthesis: a buzzing source of harmonics, as the vocal folds make it,
// shaped by the resonances of the throat and mouth that turn it into a vowel.
#pragma once

#include <cstdint>

#include "dsp.h"

namespace soundbuilder {

struct VoiceShape {
    double Seconds = 1.0;
    Curve Pitch{200.0};                                   // fundamental, Hz
    Curve Loudness{1.0};                                  // 0..1
    Curve Breath{0.1};                                    // share of breath noise in the source
    Curve F1{700.0}, F2{1200.0}, F3{2500.0}, F4{3500.0};  // the vowel's formants, Hz
    double Tilt = 1.2;          // harmonic k of the source has amplitude 1 / k^Tilt: low is brassy
    double Vibrato = 0.0;       // depth as a fraction of the pitch, at 6 Hz
    double Jitter = 0.01;       // random wander of the pitch, fraction
    double Roughness = 0.1;     // random flutter of the loudness: a strained, rasping voice
    double Subharmonics = 0.0;  // 0..1: a growl an octave below the pitch
    uint64_t Seed = 1;
};

Signal Voice(const VoiceShape& shape);

}  // namespace soundbuilder
