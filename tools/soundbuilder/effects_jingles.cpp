// The little tunes among the effects: the key's chime, the safe's fanfare, time running out.
#include <algorithm>
#include <cmath>

#include "effects.h"
#include "reverb.h"

namespace soundbuilder {
namespace {

// A celesta-like bar: a strong fundamental and the inharmonic partials of a struck bar, with a
// slightly detuned twin for the shimmer.
Signal Bell(double freq, double seconds) {
    struct Partial {
        double Ratio, Amplitude, Tau;
    };
    const Partial bar[]{{1.0, 1.0, 0.8},
                        {2.0, 0.2, 0.35},
                        {2.76, 0.3, 0.25},
                        {5.40, 0.12, 0.1},
                        {8.93, 0.05, 0.05}};
    std::vector<Mode> modes;
    for (const Partial& p : bar) {
        if (freq * p.Ratio > 18000) continue;
        modes.push_back({freq * p.Ratio, p.Amplitude, p.Tau});
        modes.push_back({freq * p.Ratio + 2.5, 0.4 * p.Amplitude, p.Tau});
    }
    return StruckModes(modes, seconds);
}

// A brass voice: the louder it plays, the brighter it gets. It scoops up into each pitch and
// grows a vibrato when held.
Signal Brass(const Curve& pitch, double length, double brightness) {
    const double release = 0.07;
    const auto loudness = [length, release](double t) {
        const double attack = 1.0 - Decay(t, 0.012);
        const double settle = 0.8 + 0.2 * Decay(t, 0.08);
        const double end =
            t < length ? 1.0 : 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - length) / release));
        return attack * settle * end;
    };
    const auto freq = [&pitch](double t) {
        const double scoop = 1.0 - 0.03 * Decay(t, 0.015);
        const double depth = 0.006 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        return pitch(t) * scoop * (1.0 + depth * std::sin(kTwoPi * 5.5 * t));
    };
    return Harmonics(
        freq, length + release,
        [&](int k, double t) {
            return std::pow(loudness(t), 1.0 + (k - 1) / brightness) / std::pow(k, 0.7);
        },
        10000.0);
}

Signal BrassNote(double note, double length, double brightness = 2.5) {
    return Brass(Curve(NoteHz(note)), length, brightness);
}

}  // namespace

Signal KeyTaken() {
    Rng rng(333);
    Signal s = Silence(1.2);
    // A quick rising run up an E major chord, and the top note left ringing.
    const double run[]{83, 88, 92, 95, 100};
    for (size_t i = 0; i < std::size(run); ++i)
        MixInto(s, Bell(NoteHz(run[i]), 1.2), 0.055 * i, i + 1 == std::size(run) ? 1.0 : 0.7);
    // Sparkles: tiny high pings scattered over the ringing.
    for (int i = 0; i < 14; ++i)
        MixInto(s, Ping(rng.Between(5000, 9000), 0.03, 0.15), rng.Between(0.25, 0.9), 0.06);
    return AddRoom(s, {.Size = 1.2, .DecaySec = 1.4, .Damping = 0.2, .Wet = 0.3});
}

Signal Fanfare() {
    Rng rng(7);
    Signal s = Silence(1.6);
    // Up the C major chord, then the top C held over the full chord.
    const struct {
        double At, Note, Length;
    } run[]{{0.0, 67, 0.11}, {0.12, 72, 0.11}, {0.24, 76, 0.11}, {0.36, 79, 0.16}};
    for (const auto& n : run) MixInto(s, BrassNote(n.Note, n.Length), n.At, 0.6);
    const double chord = 0.55, hold = 0.9;
    MixInto(s, BrassNote(84, hold, 3.0), chord, 0.6);
    MixInto(s, BrassNote(79, hold), chord, 0.35);
    MixInto(s, BrassNote(76, hold), chord, 0.35);
    MixInto(s, BrassNote(60, hold, 2.0), chord, 0.4);
    // A drum under the chord gives it weight.
    Signal drum = Ping(NoteHz(36), 0.18, 0.6);
    Signal skin = NoiseBurst(rng, 0.2, 0.03);
    Apply(skin, Biquad(Biquad::Kind::Lowpass, 900, 0.7));
    MixInto(drum, skin, 0.0, 0.5);
    MixInto(s, drum, chord, 0.5);
    return AddRoom(s, {.Size = 1.0, .DecaySec = 1.2, .Damping = 0.35, .Wet = 0.22});
}

Signal TimeUp() {
    Signal s = Silence(1.9);
    // Two falling steps, then a long note that sags away, like a spring winding down.
    MixInto(s, BrassNote(76, 0.2, 1.5), 0.0, 0.6);
    MixInto(s, BrassNote(72, 0.2, 1.5), 0.25, 0.6);
    const Curve sag{{0.0, NoteHz(69)}, {0.35, NoteHz(69)}, {1.3, NoteHz(62)}};
    MixInto(s, Brass(sag, 1.3, 1.5), 0.5, 0.65);
    MixInto(s, Brass(Curve{{0.0, NoteHz(57)}, {0.35, NoteHz(57)}, {1.3, NoteHz(50)}}, 1.3, 1.2),
            0.5, 0.35);
    return AddRoom(s, {.Size = 0.8, .DecaySec = 0.8, .Damping = 0.5, .Wet = 0.15});
}

}  // namespace soundbuilder
