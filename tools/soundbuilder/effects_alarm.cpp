// When things go wrong: the guard's pistol and the police siren.
#include <algorithm>
#include <cmath>

#include "effects.h"
#include "levels.h"
#include "reverb.h"

namespace soundbuilder {

Signal Shot() {
    Rng rng(5);
    Signal s = Silence(0.5);
    // The crack: a few milliseconds of bright noise.
    Signal crack = NoiseBurst(rng, 0.05, 0.006);
    Apply(crack, Biquad(Biquad::Kind::Highpass, 1500, 0.7));
    ScaleToPeak(crack, 1.0);
    MixInto(s, crack, 0.0);
    // The blast: darker noise that lasts a little longer.
    Signal blast = NoiseBurst(rng, 0.3, 0.035);
    Apply(blast, Biquad(Biquad::Kind::Lowpass, 2500, 0.7));
    ScaleToPeak(blast, 0.9);
    MixInto(s, blast, 0.0);
    // The thump felt in the chest: a low tone dropping fast.
    MixInto(s,
            Harmonics(Curve{{0.0, 110}, {0.1, 45}}, 0.4,
                      [](int k, double t) { return k == 1 ? Decay(t, 0.07) : 0.0; }),
            0.0, 0.8);
    // The echo off the walls, rolling away.
    Signal rumble = NoiseBurst(rng, 0.5, 0.12);
    Apply(rumble, Biquad(Biquad::Kind::Lowpass, 900, 0.7));
    ScaleToPeak(rumble, 0.25);
    MixInto(s, rumble, 0.02);
    // A little drive rounds the peaks and makes it punch.
    for (float& x : s) x = static_cast<float>(std::tanh(1.5 * x) / std::tanh(1.5));
    return AddRoom(s, {.Size = 1.5, .DecaySec = 1.3, .Damping = 0.5, .Wet = 0.35});
}

Signal Siren() {
    // Two tones a fourth apart, half a second each, gliding quickly from one to the other:
    // long enough to wail under the whole alarm scene.
    const double seconds = 4.0, half = 0.55, glide = 0.07;
    const double low = NoteHz(71), high = NoteHz(76);
    const auto freq = [=](double t) {
        const double phase = std::fmod(t, 2 * half);
        const double toLow = std::clamp((phase - half) / glide, 0.0, 1.0);
        const double toHigh = std::clamp(phase / glide, 0.0, 1.0) * (phase < half);
        const double tone =
            phase < half ? low + (high - low) * toHigh : high + (low - high) * toLow;
        return tone * (1.0 + 0.004 * std::sin(kTwoPi * 7.0 * t));
    };
    // A horn: strong odd harmonics like a square, softer even ones.
    Signal s = Harmonics(
        freq, seconds, [](int k, double) { return (k % 2 ? 1.0 : 0.35) / k; }, 12000.0);
    // The horn's throat colours it: resonances around 1.4 and 2.8 kHz.
    Signal throat = s;
    Resonator a(1400, 500), b(2800, 800);
    for (size_t i = 0; i < s.size(); ++i) {
        const double x = throat[i];
        s[i] = static_cast<float>(0.6 * x + 1.2 * a.Step(x) + 0.8 * b.Step(x));
    }
    // Fade in as if the car rounded a corner; fade out gently.
    FadeEdges(s, 0.15, 0.4);
    return s;
}

}  // namespace soundbuilder
