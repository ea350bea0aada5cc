// The wave files the game plays its effects from: RIFF, 16-bit PCM, mono.
#pragma once

#include <cstdint>
#include <vector>

#include "dsp.h"

namespace soundbuilder {

// Samples beyond -1..1 are clipped; the effects are normalised well below that.
std::vector<uint8_t> EncodeWav(const Signal& s, int rate = kEffectRate);

}  // namespace soundbuilder
