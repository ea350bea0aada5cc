/*
 * Implements the sound kit: a seeded generator, a two-pole resonator, a biquad, a one-pole
 * lowpass, and helpers that make, mix, fade, scale and trim float sample vectors. Each filter
 * keeps its past samples in members, so one instance filters one signal sample by sample through
 * Step. Tune and Set rewrite only the coefficients, not that history. Durations become sample
 * counts through Samples, and Ping and NoiseBurst end with CloseEnd before StruckModes or callers
 * mix them.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundbuilder {

double Rng::Uniform() {
    // xorshift64*: small, fast and the same everywhere.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The top 53 bits of the product, scaled by 2^-53, give evenly spaced values in [0, 1).
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
}

void Resonator::Tune(double freq, double bandwidth, double rate) {
    // A narrower bandwidth puts the pole radius closer to one, so the mode rings longer. For
    // example, 40 Hz at 44100 gives r ≈ 0.99715.
    const double r = std::exp(-kPi * bandwidth / rate);
    const double theta = kTwoPi * freq / rate;
    a1_ = -2.0 * r * std::cos(theta);
    a2_ = r * r;
    // The (1 - r) factor shrinks the input as r nears one, offsetting the taller peak of a sharper
    // resonance.
    gain_ = (1.0 - r) * std::sqrt(1.0 - 2.0 * r * std::cos(2.0 * theta) + r * r);
}

double Resonator::Step(double x) {
    const double y = gain_ * x - a1_ * y1_ - a2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void Biquad::Set(Kind kind, double freq, double q, double rate) {
    // The clamp keeps w below pi. For example, 30000 Hz at 44100 becomes 21609 Hz.
    const double w = kTwoPi * std::min(freq, 0.49 * rate) / rate;
    const double c = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (kind) {
        case Kind::Lowpass:
            b0_ = (1.0 - c) / 2.0, b1_ = 1.0 - c, b2_ = (1.0 - c) / 2.0;
            break;
        case Kind::Highpass:
            b0_ = (1.0 + c) / 2.0, b1_ = -(1.0 + c), b2_ = (1.0 + c) / 2.0;
            break;
        case Kind::Bandpass:
            b0_ = alpha, b1_ = 0.0, b2_ = -alpha;
            break;
    }
    // Dividing by a0 lets Step use the normalised form, with no a0 term.
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::Step(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    return y;
}

// For example, 1000 Hz at 44100 gives k ≈ 0.133: each Step moves the output about 13% of the way
// to the input.
void OnePole::Set(double freq, double rate) { k_ = 1.0 - std::exp(-kTwoPi * freq / rate); }

// Rounds to the nearest sample: 0.002 s gives 88.2, so 88; 0.005 s gives 220.5, so 221.
int Samples(double seconds, int rate) { return static_cast<int>(std::lround(seconds * rate)); }

Signal Silence(double seconds, int rate) { return Signal(Samples(seconds, rate), 0.0f); }

void MixInto(Signal& dst, const Signal& src, double atSeconds, double gain, int rate) {
    const size_t start = static_cast<size_t>(Samples(atSeconds, rate));
    // dst grows with zeros only when too short and never shrinks.
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(gain * src[i]);
}

double Decay(double t, double tau) { return std::exp(-t / tau); }

Signal Ping(double freq, double tau, double seconds, double amplitude, int rate) {
    Signal out(Samples(seconds, rate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(amplitude * Decay(t, tau) * std::sin(kTwoPi * freq * t));
    }
    CloseEnd(out, 0.005, rate);
    return out;
}

Signal StruckModes(const std::vector<Mode>& modes, double seconds, int rate) {
    Signal out(Samples(seconds, rate), 0.0f);
    for (const Mode& m : modes)
        MixInto(out, Ping(m.Freq, m.Tau, seconds, m.Amplitude, rate), 0, 1, rate);
    return out;
}

double Curve::At(double t) const {
    // Breakpoints must be in rising time order. Between two points the value is linear: Curve{{0,
    // 22}, {0.15, 60}} at 0.075 gives 22 + 38 × 0.5 = 41.
    if (t <= points_.front().first) return points_.front().second;
    for (size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        if (t < t1) {
            const auto& [t0, v0] = points_[i - 1];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return points_.back().second;
}

Signal NoiseBurst(Rng& rng, double seconds, double tau, int rate) {
    Signal out(Samples(seconds, rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(rng.Bipolar() * Decay(static_cast<double>(i) / rate, tau));
    CloseEnd(out, 0.002, rate);
    return out;
}

void CloseEnd(Signal& s, double seconds, int rate) {
    // The fade covers at most the whole signal. The last sample is multiplied by 0, and the
    // multiplier rises toward one going back n samples.
    const size_t n = std::min(s.size(), static_cast<size_t>(Samples(seconds, rate)));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / n));
}

void ScaleToPeak(Signal& s, double peak) {
    float largest = 0;
    for (float x : s) largest = std::max(largest, std::fabs(x));
    // A silent signal is left as it is, avoiding division by zero.
    if (largest > 0)
        for (float& x : s) x = static_cast<float>(x * peak / largest);
}

double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void TrimTail(Signal& s, double belowPeakDb) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    // For example, 54 dB below the peak is a factor of about 0.002. The scan stops at the first
    // sample from the end that reaches the floor, so quiet gaps earlier in the sound stay. An
    // all-zero signal keeps every sample, since its floor is zero.
    const float floor = static_cast<float>(peak * FromDb(-belowPeakDb));
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < floor) --end;
    s.resize(end);
}

double FromDb(double db) { return std::pow(10.0, db / 20.0); }
// The clamp turns a zero or negative gain into -240 dB instead of an infinity or NaN.
double ToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

}  // namespace soundbuilder
