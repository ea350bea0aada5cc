// The small sounds of the menus and the countdown: crisp, short and never tiring.
#include "effects.h"

namespace soundbuilder {
namespace {

// A pure tone that glides from `from` to `to` Hz and dies away with `tau`.
Signal Blip(double from, double to, double glide, double tau, double seconds) {
    return Harmonics(
        Curve{{0.0, from}, {glide, to}}, seconds,
        [tau](int k, double t) { return k == 1 ? Decay(t, tau) : 0.0; }, to * 1.5);
}

// The snap of a hard edge: a millisecond of noise through a band around `freq`.
Signal Snap(Rng& rng, double freq, double q, double tau) {
    Signal s = NoiseBurst(rng, 0.02, tau);
    Apply(s, Biquad(Biquad::Kind::Bandpass, freq, q));
    ScaleToPeak(s, 1.0);
    return s;
}

}  // namespace

Signal MenuClick() {
    Rng rng(4);
    Signal s = Silence(0.15);
    MixInto(s, Snap(rng, 4200, 1.5, 0.0006), 0.0, 0.5);
    MixInto(s, Blip(1420, 1260, 0.02, 0.012, 0.1), 0.0, 0.6);
    // A second, higher blip a fifth up: the click "confirms".
    MixInto(s, Blip(1960, 1890, 0.02, 0.018, 0.11), 0.035, 0.45);
    return s;
}

Signal MenuMove() {
    Rng rng(2);
    Signal s = Silence(0.09);
    MixInto(s, Snap(rng, 3000, 2.0, 0.0004), 0.0, 0.2);
    // A soft upward swish, with a touch of second harmonic to make it woody rather than beepy.
    Signal tone = Harmonics(Curve{{0.0, 880}, {0.03, 1150}}, 0.08, [](int k, double t) {
        const double env = (1.0 - Decay(t, 0.002)) * Decay(t, 0.016);
        return k == 1 ? env : k == 2 ? 0.2 * env : 0.0;
    });
    MixInto(s, tone, 0.0, 0.7);
    return s;
}

Signal ClockTick() {
    Rng rng(22);
    Signal s = Silence(0.07);
    // The escapement's strike rings the case: a few short, bright modes over a woody knock.
    const std::vector<Mode> escapement{
        {2100, 0.5, 0.006}, {3400, 0.4, 0.004}, {5700, 0.25, 0.0025}};
    const std::vector<Mode> knock{{900, 0.5, 0.016}, {1450, 0.3, 0.012}};
    MixInto(s, Snap(rng, 3200, 4.0, 0.0008), 0.0, 0.6);
    MixInto(s, StruckModes(escapement, 0.05), 0.0);
    MixInto(s, StruckModes(knock, 0.07), 0.0);
    // The pallet settling a moment later: the same tick, fainter.
    MixInto(s, Snap(rng, 3600, 4.0, 0.0005), 0.007, 0.25);
    MixInto(s, StruckModes(escapement, 0.04), 0.007, 0.3);
    return s;
}

}  // namespace soundbuilder
