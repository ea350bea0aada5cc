// The game's one random generator. Deterministic for a seed, so a recorded run or a test replays
// the same houses; the game object owns one and passes it to whatever draws from it.
#pragma once

#include <cstdint>

namespace world {

class Random {
public:
    explicit Random(uint64_t seed = 0) : state_(seed) {}
    void Seed(uint64_t seed) { state_ = seed; }
    // Seeding with it later draws the same numbers again.
    uint64_t State() const { return state_; }

    // A uniform integer 0 .. n - 1; 0 when n is 1 or less.
    int random(int n);

private:
    uint32_t Next32();
    uint64_t state_;
};

}  // namespace world
