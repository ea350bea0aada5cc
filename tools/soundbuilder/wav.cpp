/*
 * Packs a signal into a wave file with a 44-byte header: a RIFF chunk holding a 16-byte format
 * chunk for mono 16-bit PCM, then the data chunk of little-endian samples.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace soundbuilder {
namespace {

void Put(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Signal& s, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // data, so 1000 samples give 2036.
    PutLe(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    PutLe(out, 16, 4);  // size of the format chunk
    PutLe(out, 1, 2);   // PCM
    PutLe(out, 1, 2);   // mono
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);         // bytes per frame
    PutLe(out, 16, 2);        // bits per sample
    Put(out, "data");
    PutLe(out, dataBytes, 4);
    for (float x : s) {
        // Clamping before scaling keeps the int16 cast in range; 0.5 becomes 16383.5 and rounds to
        // 16384, and -1 becomes -32767.
        const long v = std::lround(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0);
        PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(v)), 2);
    }
    return out;
}

}  // namespace soundbuilder
