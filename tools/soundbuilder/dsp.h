// The small kit every sound is made from: a repeatable noise source, filters and resonators,
// and a few helpers for placing one sound inside another. Signals are mono floats in -1..1.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace soundbuilder {

using Signal = std::vector<float>;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kEffectRate = 44100;  // sample rate of every effect

// Our own generator, so every build writes the very same bytes whatever the library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Uniform();  // 0 <= x < 1
    double Bipolar() { return 2.0 * Uniform() - 1.0; }
    double Between(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t state_;
};

// A two-pole resonator: one ringing mode (a formant, a plank of wood, a ring of metal).
// Its gain at the centre frequency is about one whatever the bandwidth.
class Resonator {
public:
    Resonator() = default;
    Resonator(double freq, double bandwidth, double rate = kEffectRate) {
        Tune(freq, bandwidth, rate);
    }
    void Tune(double freq, double bandwidth, double rate = kEffectRate);
    double Step(double x);

private:
    double gain_ = 0, a1_ = 0, a2_ = 0, y1_ = 0, y2_ = 0;
};

// A second-order filter in the cookbook form: lowpass, highpass or bandpass.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };
    Biquad() = default;
    Biquad(Kind kind, double freq, double q, double rate = kEffectRate) {
        Set(kind, freq, q, rate);
    }
    void Set(Kind kind, double freq, double q, double rate = kEffectRate);
    double Step(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoothing lowpass; cheap, and good for darkening noise.
class OnePole {
public:
    explicit OnePole(double freq = 1000.0, double rate = kEffectRate) { Set(freq, rate); }
    void Set(double freq, double rate = kEffectRate);
    double Step(double x) { return y_ += k_ * (x - y_); }

private:
    double k_ = 0, y_ = 0;
};

Signal Silence(double seconds, int rate = kEffectRate);
int Samples(double seconds, int rate = kEffectRate);

// Adds `src` times `gain` into `dst` starting at `atSeconds`, growing `dst` when needed.
void MixInto(Signal& dst, const Signal& src, double atSeconds, double gain = 1.0,
             int rate = kEffectRate);

// exp(-t / tau), the decay of anything struck.
double Decay(double t, double tau);

// A struck mode: a damped sine starting at phase zero, so it begins without a click.
Signal Ping(double freq, double tau, double seconds, double amplitude = 1.0,
            int rate = kEffectRate);

// A struck body: several damped modes at the given frequencies, amplitudes and decays.
struct Mode {
    double Freq;
    double Amplitude;
    double Tau;
};
Signal StruckModes(const std::vector<Mode>& modes, double seconds, int rate = kEffectRate);

// A value that moves between breakpoints in straight lines: a pitch glide, a loudness swell.
// Before the first point and after the last it holds.
class Curve {
public:
    Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}
    explicit Curve(double constant) : points_{{0.0, constant}} {}
    double At(double t) const;
    double operator()(double t) const { return At(t); }

private:
    std::vector<std::pair<double, double>> points_;
};

// White noise shaped by a struck envelope: the scrape, crack or breath inside many sounds.
Signal NoiseBurst(Rng& rng, double seconds, double tau, int rate = kEffectRate);

// Brings the last `seconds` smoothly down to zero, so a part cut short never clicks.
// The parts below (noise bursts, pings, struck modes) all end this way.
void CloseEnd(Signal& s, double seconds, int rate = kEffectRate);

// Runs the whole signal through a filter (anything with Step(double)).
template <class Filter>
void Apply(Signal& s, Filter filter) {
    for (float& x : s) x = static_cast<float>(filter.Step(x));
}

// Scales so that the largest sample is `peak`; used to balance parts before they are mixed.
void ScaleToPeak(Signal& s, double peak);

// A sum of harmonics of a moving fundamental `freq(t)` in Hz (a Curve or any function of time).
// `partial(k, t)` gives the amplitude of harmonic k (1 is the fundamental) at time t. Harmonics
// above `topHz` are left out so the tone never folds back into the audible range.
template <class Freq, class Partial>
Signal Harmonics(const Freq& freq, double seconds, Partial partial, double topHz = 16000.0,
                 int rate = kEffectRate);

// The frequency of a note numbered as in MIDI: 69 is the A above middle C, 440 Hz.
double NoteHz(double note);

// Cuts off the end of a sound once it has fallen `belowPeakDb` under its peak for good.
void TrimTail(Signal& s, double belowPeakDb);

// Decibels to a linear gain and back.
double FromDb(double db);
double ToDb(double gain);

template <class Freq, class Partial>
Signal Harmonics(const Freq& freq, double seconds, Partial partial, double topHz, int rate) {
    Signal out(Samples(seconds, rate), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = freq(t);
        double sum = 0;
        // Harmonics fade out over the last stretch below the top, so a gliding pitch never
        // switches one on or off with a click.
        for (int k = 1; k * f < topHz; ++k)
            sum += std::min(1.0, (topHz - k * f) / (0.15 * topHz)) * partial(k, t) *
                   std::sin(k * phase);
        out[i] = static_cast<float>(sum);
        phase = std::fmod(phase + kTwoPi * f / rate, kTwoPi);
    }
    return out;
}

}  // namespace soundbuilder
