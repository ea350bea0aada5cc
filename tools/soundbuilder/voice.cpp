#include "voice.h"

#include <array>
#include <cmath>

namespace soundbuilder {
namespace {

// A formant as a two-pole resonator with unity gain at DC, so a cascade of them keeps the
// natural fall of a voice's spectrum between the peaks.
class Formant {
public:
    void Tune(double freq, double bandwidth) {
        const double t = 1.0 / kEffectRate;
        c_ = -std::exp(-kTwoPi * bandwidth * t);
        b_ = 2.0 * std::exp(-kPi * bandwidth * t) * std::cos(kTwoPi * freq * t);
        a_ = 1.0 - b_ - c_;
    }
    double Step(double x) {
        const double y = a_ * x + b_ * y1_ + c_ * y2_;
        y2_ = y1_, y1_ = y;
        return y;
    }

private:
    double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// Noise smoothed down to slow wandering, roughly -1..1.
Signal Wander(Rng& rng, size_t n, double hz) {
    Signal s(n);
    OnePole smooth(hz);
    for (float& x : s) x = static_cast<float>(smooth.Step(rng.Bipolar()) * 4.0);
    return s;
}

}  // namespace

Signal Voice(const VoiceShape& v) {
    Rng rng(v.Seed);
    const size_t n = static_cast<size_t>(Samples(v.Seconds));
    const Signal pitchWander = Wander(rng, n, 12.0);
    const Signal flutter = Wander(rng, n, 45.0);

    const auto pitch = [&](double t) {
        const size_t i = std::min(n - 1, static_cast<size_t>(t * kEffectRate));
        return v.Pitch(t) *
               (1.0 + v.Vibrato * std::sin(kTwoPi * 6.0 * t) + v.Jitter * pitchWander[i]);
    };
    Signal source = Harmonics(
        pitch, v.Seconds, [&](int k, double) { return 1.0 / std::pow(k, v.Tilt); }, 15000.0);
    ScaleToPeak(source, 1.0);

    std::array<Formant, 5> tract;
    const double widths[]{90, 110, 170, 250, 300};
    Signal out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        if (i % 32 == 0) {  // the mouth moves slowly; retuning every 32 samples is plenty
            const double freqs[]{v.F1(t), v.F2(t), v.F3(t), v.F4(t), 4500.0};
            for (size_t f = 0; f < tract.size(); ++f) tract[f].Tune(freqs[f], widths[f]);
        }
        const double breath = v.Breath(t);
        double x = (1.0 - breath) * source[i] + breath * rng.Bipolar();
        x *= v.Loudness(t) * (1.0 + v.Roughness * flutter[i]);
        for (Formant& f : tract) x = f.Step(x);
        out[i] = static_cast<float>(x);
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
