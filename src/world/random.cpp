#include "world/random.h"

namespace world {

// splitmix64: tiny, fast, and good enough for furniture and money positions.
uint32_t Random::Next32() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int Random::random(int n) {
    if (n <= 1) return 0;
    // Lemire's multiply-and-reject: no modulo bias, one draw almost always.
    const uint32_t range = static_cast<uint32_t>(n);
    uint64_t product = uint64_t{Next32()} * range;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = uint64_t{Next32()} * range;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

}  // namespace world
