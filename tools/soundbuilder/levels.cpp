/*
 * Measures a finished signal's peak, whole-sound RMS and loudest 50 ms in decibels, and Normalise
 * uses the loudest level to set the gain, bounded by a peak ceiling. FadeEdges tapers both ends on
 * its own. An empty signal leaves every level at its -120 dB default, and the fades leave it
 * alone.
 */
#include "levels.h"

#include <algorithm>
#include <cmath>

namespace soundbuilder {

Levels Measure(const Signal& s, int rate) {
    Levels l;
    if (s.empty()) return l;
    double peak = 0, sum = 0;
    for (float x : s) {
        peak = std::max(peak, static_cast<double>(std::fabs(x)));
        sum += static_cast<double>(x) * x;
    }
    // A running sum over a 50 ms window finds the loudest stretch in one pass.
    const size_t window = std::min(s.size(), static_cast<size_t>(Samples(0.05, rate)));
    double run = 0, loudest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        run += static_cast<double>(s[i]) * s[i];
        if (i >= window) run -= static_cast<double>(s[i - window]) * s[i - window];
        // The window's sum counts only once it holds a full window of samples.
        if (i + 1 >= window) loudest = std::max(loudest, run);
    }
    l.PeakDb = ToDb(peak);
    l.RmsDb = ToDb(std::sqrt(sum / s.size()));
    // Repeated adding and subtracting can leave a tiny negative remainder, which is clamped before
    // the square root.
    l.LoudestDb = ToDb(std::sqrt(std::max(loudest, 0.0) / window));
    return l;
}

void FadeEdges(Signal& s, double inSeconds, double outSeconds, int rate) {
    if (s.empty()) return;
    const size_t n = s.size();
    // The +1 makes the ramp start at gain 0 and end one step short of 1; zero seconds gives a
    // length of 1, so only the edge sample is zeroed. On a short sound the two fades overlap and
    // multiply.
    const size_t fadeIn = std::min(n, static_cast<size_t>(Samples(inSeconds, rate)) + 1);
    const size_t fadeOut = std::min(n, static_cast<size_t>(Samples(outSeconds, rate)) + 1);
    for (size_t i = 0; i < fadeIn; ++i)
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fadeIn));
    for (size_t i = 0; i < fadeOut; ++i)
        s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fadeOut));
    s.front() = 0.0f;
    s.back() = 0.0f;
}

void Normalise(Signal& s, double targetDb, double ceilingDb, int rate) {
    const Levels l = Measure(s, rate);
    if (l.PeakDb <= -120) return;  // silence stays silence
    // The smaller gain wins: with loudest -20 dB and peak -3 dB, a target of -16 asks +4 dB but a
    // ceiling of -1 allows only +2, so +2 dB is applied.
    const double gainDb = std::min(targetDb - l.LoudestDb, ceilingDb - l.PeakDb);
    const double gain = FromDb(gainDb);
    for (float& x : s) x = static_cast<float>(x * gain);
}

}  // namespace soundbuilder
