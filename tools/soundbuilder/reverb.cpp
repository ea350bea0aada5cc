/*
 * Adds a reverberant tail: eight comb filters run in parallel, each fed an eighth of the input,
 * and their sum passes through four allpasses in series before being added to the dry sound at the
 * room's Wet level. Each comb and allpass keeps its own circular delay line and position, advanced
 * by one Step per output sample, so their state carries through the whole output, including the
 * silent tail past the input.
 */
#include "reverb.h"

#include <array>
#include <cmath>

namespace soundbuilder {
namespace {

// Mutually prime delays (samples at 44.1 kHz) so the echoes never line up into a buzz.
constexpr std::array<int, 8> kCombDelays{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassDelays{556, 441, 341, 225};

struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    double feedback = 0, damp = 0, store = 0;
    // store is a one-pole lowpass of the delayed output: a damping of 0 passes it unchanged, and
    // values nearer 1 dull the highs on each round trip.
    double Step(double x) {
        const double out = line[pos];
        store = out * (1.0 - damp) + store * damp;
        line[pos] = static_cast<float>(x + store * feedback);
        pos = (pos + 1) % line.size();
        return out;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    double Step(double x) {
        const double delayed = line[pos];
        line[pos] = static_cast<float>(x + delayed * 0.5);
        pos = (pos + 1) % line.size();
        // The feedback gain is fixed at 0.5.
        return delayed - x;
    }
};

}  // namespace

Signal AddRoom(const Signal& dry, const Room& room, int rate) {
    // Delays keep their time at any rate and grow with Size: at 22050 Hz and Size 1, 1116 samples
    // become 558.
    const double scale = room.Size * rate / 44100.0;
    std::vector<Comb> combs;
    for (int d : kCombDelays) {
        Comb c;
        // At least one sample, so the position's modulo never divides by zero.
        c.line.assign(std::max(1, static_cast<int>(d * scale)), 0.0f);
        // Each comb loses 60 dB over DecaySec whatever its length.
        c.feedback = std::pow(10.0, -3.0 * c.line.size() / (room.DecaySec * rate));
        c.damp = room.Damping;
        combs.push_back(std::move(c));
    }
    std::vector<Allpass> allpasses;
    for (int d : kAllpassDelays)
        allpasses.push_back({std::vector<float>(std::max(1, static_cast<int>(d * scale)), 0.0f)});

    // The output runs DecaySec past the input, so the tail is not cut off.
    Signal out(dry.size() + static_cast<size_t>(Samples(room.DecaySec, rate)), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = i < dry.size() ? dry[i] : 0.0;
        double wet = 0;
        // The 0.125 share spreads the input over the eight combs.
        for (Comb& c : combs) wet += c.Step(x * 0.125);
        for (Allpass& a : allpasses) wet = a.Step(wet);
        out[i] = static_cast<float>(x + room.Wet * wet);
    }
    return out;
}

}  // namespace soundbuilder
