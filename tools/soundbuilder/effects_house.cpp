// Sounds of the house itself: doors, locks and the money lying about.
#include <algorithm>
#include <cmath>

#include "effects.h"
#include "reverb.h"

namespace soundbuilder {
namespace {

// A short metallic strike: a snap of noise and the ringing of a few inharmonic modes.
Signal MetalClick(Rng& rng, std::vector<Mode> modes, double snapHz) {
    Signal s = NoiseBurst(rng, 0.01, 0.0008);
    Apply(s, Biquad(Biquad::Kind::Bandpass, snapHz, 1.5));
    ScaleToPeak(s, 0.6);
    MixInto(s, StruckModes(modes, 0.15), 0.0);
    return s;
}

// A hinge that sticks and slips: a train of tiny impulses, their rate following `rate` (Hz),
// each one knocking the door's wooden body. Slow, it is a series of clicks; fast, a groan.
Signal Creak(Rng& rng, const Curve& rate, const Curve& loudness, double seconds) {
    Signal impulses = Silence(seconds);
    for (double t = 0; t < seconds;) {
        const size_t at = std::min(impulses.size() - 1, static_cast<size_t>(t * kEffectRate));
        impulses[at] += static_cast<float>(loudness.At(t) * rng.Between(0.55, 1.0));
        // A hinge never slips quite evenly.
        t += rng.Between(0.93, 1.07) / (rate.At(t) * (1.0 + 0.08 * std::sin(kTwoPi * 4.3 * t)));
    }
    struct Plank {
        double Freq, Width, Gain;
    };
    const Plank planks[]{{380, 40, 1.0},  {640, 50, 0.8},    {1050, 60, 0.9},
                         {1700, 90, 0.6}, {2600, 140, 0.35}, {3500, 220, 0.2}};
    Signal body = Silence(seconds);
    for (const Plank& p : planks) {
        Resonator r(p.Freq, p.Width);
        for (size_t i = 0; i < body.size(); ++i)
            body[i] += static_cast<float>(p.Gain * r.Step(impulses[i]));
    }
    Apply(body, Biquad(Biquad::Kind::Highpass, 150, 0.7));
    CloseEnd(body, 0.02);
    return body;
}

}  // namespace

Signal DoorOpen() {
    Rng rng(211);
    Signal s = Silence(1.35);
    // The handle turns and the latch bolt slides back.
    MixInto(s, MetalClick(rng, {{1850, 0.6, 0.025}, {3120, 0.4, 0.015}, {4700, 0.25, 0.01}}, 3000),
            0.0, 0.8);
    MixInto(s, MetalClick(rng, {{1600, 0.5, 0.02}, {2750, 0.3, 0.012}, {4300, 0.2, 0.008}}, 2400),
            0.075, 0.5);
    // Then the door swings: a creak that rises, catches, and rises again before it settles.
    const Curve rate{{0.0, 22},  {0.15, 60},  {0.35, 135}, {0.48, 105}, {0.55, 45},
                     {0.62, 80}, {0.85, 150}, {0.98, 90},  {1.05, 35}};
    const Curve loudness{{0.0, 0.1},  {0.1, 0.7},   {0.45, 1.0}, {0.53, 0.35},
                         {0.62, 0.9}, {0.95, 0.75}, {1.05, 0.0}};
    Signal creak = Creak(rng, rate, loudness, 1.05);
    ScaleToPeak(creak, 0.7);
    MixInto(s, creak, 0.2);
    return AddRoom(s, {.Size = 0.6, .DecaySec = 0.5, .Damping = 0.5, .Wet = 0.12});
}

Signal LockOpen() {
    Rng rng(453);
    Signal s = Silence(0.7);
    // The key catches the levers: three small ticks, closer and closer.
    for (double at : {0.0, 0.075, 0.13})
        MixInto(s,
                MetalClick(rng, {{3300, 0.4, 0.005}, {5100, 0.3, 0.004}, {7200, 0.2, 0.003}}, 5000),
                at, 0.35);
    // The bolt shoots back: a dull thump, a knock of the case and the ring of the bolt.
    const double clunk = 0.22;
    Signal thump = Harmonics(Curve{{0.0, 140}, {0.06, 60}}, 0.3,
                             [](int k, double t) { return k == 1 ? Decay(t, 0.045) : 0.0; });
    MixInto(s, thump, clunk, 1.0);
    Signal knock = NoiseBurst(rng, 0.08, 0.008);
    Apply(knock, Biquad(Biquad::Kind::Bandpass, 700, 1.5));
    ScaleToPeak(knock, 0.6);
    MixInto(s, knock, clunk);
    MixInto(s,
            StruckModes(
                {{1240, 0.35, 0.06}, {2010, 0.3, 0.045}, {2870, 0.22, 0.035}, {3960, 0.15, 0.025}},
                0.3),
            clunk);
    // ...and rattles once as it settles.
    MixInto(s, MetalClick(rng, {{2400, 0.3, 0.01}, {3900, 0.2, 0.006}}, 3500), clunk + 0.075, 0.3);
    MixInto(s, MetalClick(rng, {{2300, 0.2, 0.008}, {3800, 0.15, 0.005}}, 3500), clunk + 0.12,
            0.15);
    return AddRoom(s, {.Size = 0.5, .DecaySec = 0.4, .Damping = 0.4, .Wet = 0.1});
}

Signal CoinsTaken() {
    Rng rng(122);
    Signal s = Silence(0.8);
    // A small coin rings like a disc: partials at inharmonic ratios, the high ones short-lived.
    const double ratios[]{1.0, 2.32, 3.89, 5.41, 6.93};
    struct Hit {
        double At, Freq, Gain;
    };
    const Hit hits[]{{0.0, 3400, 1.0},  {0.045, 4100, 0.8}, {0.09, 2950, 0.85},
                     {0.16, 3700, 0.6}, {0.22, 4400, 0.5},  {0.31, 3200, 0.35}};
    for (const Hit& h : hits) {
        std::vector<Mode> modes;
        for (double r : ratios) {
            const double f = h.Freq * r * rng.Between(0.99, 1.01);
            if (f < 18000) modes.push_back({f, 1.0 / r, 0.22 / std::pow(r, 0.8)});
        }
        Signal coin = StruckModes(modes, 0.5);
        Signal strike = NoiseBurst(rng, 0.005, 0.0005);
        Apply(strike, Biquad(Biquad::Kind::Highpass, 5000, 0.7));
        MixInto(coin, strike, 0.0, 0.8);
        MixInto(s, coin, h.At, h.Gain);
    }
    return AddRoom(s, {.Size = 0.5, .DecaySec = 0.5, .Damping = 0.3, .Wet = 0.1});
}

}  // namespace soundbuilder
