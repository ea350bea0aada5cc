/*
 * Builds tune instruments as looped additive tones and turns synthesised drum signals into
 * one-shot samples. LoopedTone and ChorusTone sum sine harmonics of one period into a double
 * buffer, ToPcm scales that buffer to 16-bit at the requested peak, and TuneToPeriod sets the
 * pitch; OneShot scales a finished Signal the same way and tunes it by sample rate. The drum
 * builders mix tone and noise layers, filter them and close their ends. Builders that take an Rng
 * draw from it, so the order of calls on one generator decides the noise each one gets.
 */
#include "instrument_kit.h"

#include <algorithm>
#include <cmath>

namespace soundbuilder {
namespace {

// Scales by the largest magnitude so the peak lands at level times full scale: a peak of 2.0 at
// level 0.8 gives a scale of 13106.8, so 2.0 becomes 26214. An all-zero wave gets scale 0 and
// stays silent instead of dividing by zero.
std::vector<int16_t> ToPcm(const std::vector<double>& wave, double level) {
    double peak = 0;
    for (double x : wave) peak = std::max(peak, std::fabs(x));
    const double scale = peak > 0 ? level * 32767.0 / peak : 0.0;
    std::vector<int16_t> pcm(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(wave[i] * scale));
    return pcm;
}

}  // namespace

XmSample LoopedTone(int period, const Spectrum& attack, const Spectrum& steady, int attackCycles,
                    int loopCycles, int topHarmonic, double level) {
    const int attackFrames = attackCycles * period;
    std::vector<double> wave(static_cast<size_t>((attackCycles + loopCycles) * period));
    // Harmonics stop below half the period, so none reaches the sample's Nyquist limit: with
    // period 128, k runs at most to 63.
    for (int k = 1; k <= topHarmonic && k < period / 2; ++k) {
        const double a = attack(k), s = steady(k);
        for (size_t n = 0; n < wave.size(); ++n) {
            // The attack's share falls to exactly zero where the loop begins: no seam.
            const double w = n < static_cast<size_t>(attackFrames)
                                 ? std::pow(1.0 - double(n) / attackFrames, 2)
                                 : 0.0;
            // n % period restarts the phase every cycle, so all cycles share one phase grid and a
            // loop of whole cycles joins cleanly. The weight is 1 at frame 0 and falls as a
            // square, so halfway through the attack it is 0.25 and the amplitude is s + 0.25(a −
            // s); with zero attack cycles it stays 0 and only the steady spectrum sounds.
            wave[n] += (s + (a - s) * w) * std::sin(kTwoPi * k * double(n % period) / period);
        }
    }
    XmSample sample;
    sample.Data = ToPcm(wave, level);
    // The buffer holds exactly attack plus loop frames, so the loop starts right after the attack
    // and runs to the last frame.
    sample.LoopStart = static_cast<uint32_t>(attackFrames);
    sample.LoopLength = static_cast<uint32_t>(loopCycles * period);
    TuneToPeriod(sample, period);
    return sample;
}

XmSample ChorusTone(int period, int cycles, const std::vector<int>& detune,
                    const Spectrum& spectrum, int topHarmonic, double level, uint64_t phaseSeed) {
    const size_t frames = static_cast<size_t>(period) * cycles;
    std::vector<double> wave(frames);
    Rng rng(phaseSeed);
    for (int d : detune) {
        for (int k = 1; k <= topHarmonic && k < period / 2; ++k) {
            // Whole cycles over the loop for every copy and harmonic: the end meets the start.
            const double turns = double(k) * (cycles + d);
            // A seed of 0 leaves every phase at zero and draws nothing; otherwise each copy and
            // harmonic gets its own phase, drawn in loop order.
            const double phase = phaseSeed ? kTwoPi * rng.Uniform() : 0.0;
            const double a = spectrum(k);
            // fmod keeps the sine's argument within one turn. With cycles 192 and detune {-1, 0,
            // 1}, the fundamentals make 191, 192 and 193 turns over the loop, so neighbouring
            // copies drift one cycle apart each pass.
            for (size_t n = 0; n < frames; ++n)
                wave[n] +=
                    a * std::sin(kTwoPi * std::fmod(turns * double(n) / frames, 1.0) + phase);
        }
    }
    XmSample sample;
    sample.Data = ToPcm(wave, level);
    sample.LoopStart = 0;
    sample.LoopLength = static_cast<uint32_t>(frames);
    TuneToPeriod(sample, period);
    return sample;
}

XmSample OneShot(const Signal& s, double level, int rate) {
    XmSample sample;
    // The float signal is copied into doubles for ToPcm; tuning by rate makes C-4 play it at
    // `rate`.
    sample.Data = ToPcm(std::vector<double>(s.begin(), s.end()), level);
    TuneToRate(sample, rate, kMiddleC);
    return sample;
}

Signal Kick(double fromHz, double toHz, double tau, double click) {
    Rng rng(36);
    // Six time constants, capped at one second: tau 0.16 gives 0.96 s, tau 0.2 gives 1.0 s.
    const double seconds = std::min(1.0, tau * 6.0);
    // The pitch reaches the midpoint at 50 ms and `toHz` at 120 ms: 95 to 45 Hz passes 70 Hz at
    // 0.05 s.
    Signal s = Harmonics(Curve{{0.0, fromHz}, {0.05, (fromHz + toHz) / 2}, {0.12, toHz}}, seconds,
                         [tau](int k, double t) { return k == 1 ? Decay(t, tau) : 0.0; });
    // A click of zero or less leaves the kick as pure tone.
    if (click > 0) {
        Signal snap = NoiseBurst(rng, 0.01, 0.0015);
        Apply(snap, Biquad(Biquad::Kind::Highpass, 2000, 0.7));
        ScaleToPeak(snap, click);
        MixInto(s, snap, 0.0);
    }
    CloseEnd(s, 0.01);
    return s;
}

Signal Snare(Rng& rng, double toneHz, double noiseTau) {
    // Two struck modes, the second at 1.78 times the first, under a highpassed noise rattle scaled
    // to peak 0.8.
    Signal s = StruckModes({{toneHz, 0.6, 0.05}, {toneHz * 1.78, 0.3, 0.03}}, 0.4);
    Signal rattle = NoiseBurst(rng, 0.4, noiseTau);
    Apply(rattle, Biquad(Biquad::Kind::Highpass, 1500, 0.7));
    ScaleToPeak(rattle, 0.8);
    MixInto(s, rattle, 0.0);
    CloseEnd(s, 0.02);
    return s;
}

Signal HiHat(Rng& rng, double tau) {
    // Six square waves at unrelated pitches make the clangorous metal of a cymbal.
    const double freqs[]{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    const double seconds = std::min(1.0, tau * 6.0);
    Signal s(Samples(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kEffectRate;
        double metal = 0;
        // The sign of each sine gives a square wave; their average lies in [-1, 1] and is mixed
        // 70:30 with noise before the decay.
        for (double f : freqs) metal += std::sin(kTwoPi * f * t) > 0 ? 1.0 : -1.0;
        s[i] = static_cast<float>((metal / 6.0 * 0.7 + 0.3 * rng.Bipolar()) * Decay(t, tau));
    }
    // Two identical highpass stages in series cut below 7 kHz more steeply than one would.
    Apply(s, Biquad(Biquad::Kind::Highpass, 7000, 0.7));
    Apply(s, Biquad(Biquad::Kind::Highpass, 7000, 0.7));
    CloseEnd(s, 0.005);
    return s;
}

Signal FingerSnap(Rng& rng) {
    // Two quick slaps of skin, the second the louder, with the ring of the palm.
    Signal s = Silence(0.15);
    // The second slap comes 6 ms after the first at twice its gain, and the palm's ping starts
    // with it.
    for (auto [at, gain] : {std::pair{0.0, 0.5}, std::pair{0.006, 1.0}}) {
        Signal slap = NoiseBurst(rng, 0.1, 0.012);
        Apply(slap, Biquad(Biquad::Kind::Bandpass, 2300, 1.2));
        MixInto(s, slap, at, gain);
    }
    MixInto(s, Ping(1200, 0.015, 0.1), 0.006, 0.05);
    CloseEnd(s, 0.01);
    return s;
}

Signal Shaker(Rng& rng) {
    Signal s = Silence(0.14);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kEffectRate;
        // One minus a 6 ms decay shapes the onset, and the 35 ms decay shapes the tail.
        s[i] = static_cast<float>(rng.Bipolar() * (1.0 - Decay(t, 0.006)) * Decay(t, 0.035));
    }
    Apply(s, Biquad(Biquad::Kind::Highpass, 5000, 0.7));
    CloseEnd(s, 0.01);
    return s;
}

XmEnvelope Envelope(std::initializer_list<XmEnvelopePoint> points, int sustain) {
    XmEnvelope e;
    e.Points = points;
    e.Sustain = sustain;
    return e;
}

}  // namespace soundbuilder
