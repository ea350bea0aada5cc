#include "voice.h"

#include <array>
#include <cmath>

namespace soundbuilder {
namespace {

// Noise smoothed down to slow wandering, roughly -1..1.
Signal Wander(Rng& rng, size_t n, double hz) {
    Signal s(n);
    OnePole smooth(hz);
    for (float& x : s) x = static_cast<float>(smooth.Step(rng.Bipolar()) * 4.0);
    return s;
}

// How much of the source passes round the formants (see below).
constexpr double kEdge = 0.05;

}  // namespace

Signal Voice(const VoiceShape& v) {
    Rng rng(v.Seed);
    const size_t n = static_cast<size_t>(Samples(v.Seconds));
    const Signal pitchWander = Wander(rng, n, 12.0);
    const Signal flutter = Wander(rng, n, 45.0);

    // The source runs an octave low: its even harmonics are the voice, its odd ones the
    // subharmonics of folds that do not quite close in step, the growl of a strained throat.
    const auto halfPitch = [&](double t) {
        const size_t i = std::min(n - 1, static_cast<size_t>(t * kEffectRate));
        return 0.5 * v.Pitch(t) *
               (1.0 + v.Vibrato * std::sin(kTwoPi * 6.0 * t) + v.Jitter * pitchWander[i]);
    };
    const auto partial = [&](int k, double) {
        return (k % 2 ? v.Subharmonics : 1.0) / std::pow(0.5 * k, v.Tilt);
    };
    Signal source = Harmonics(halfPitch, v.Seconds, partial, 15000.0);
    ScaleToPeak(source, 1.0);

    // The formants side by side, each with its own strength: an open "a" is strongest low
    // down and fades towards the top. A little of the source passes round them all, as the
    // buzzing, breathy edge that every shout has.
    std::array<Resonator, 4> formants;
    const double widths[]{100, 120, 180, 260};
    const double levels[]{1.0, 0.8, 0.5, 0.3};
    Biquad edge(Biquad::Kind::Bandpass, 4500, 0.6);
    Signal out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        if (i % 32 == 0) {  // the mouth moves slowly; retuning every 32 samples is plenty
            const double freqs[]{v.F1(t), v.F2(t), v.F3(t), v.F4(t)};
            for (size_t f = 0; f < formants.size(); ++f) formants[f].Tune(freqs[f], widths[f]);
        }
        const double breath = v.Breath(t);
        double x = (1.0 - breath) * source[i] + breath * rng.Bipolar();
        x *= v.Loudness(t) * (1.0 + v.Roughness * flutter[i]);
        double y = kEdge * edge.Step(x);
        for (size_t f = 0; f < formants.size(); ++f) y += levels[f] * formants[f].Step(x);
        out[i] = static_cast<float>(y);
    }
    // The lips radiate the high end more strongly than the low: a gentle lift.
    float previous = 0;
    for (float& x : out) {
        const float lifted = x - 0.7f * previous;
        previous = x;
        x = lifted;
    }
    return out;
}

}  // namespace soundbuilder
