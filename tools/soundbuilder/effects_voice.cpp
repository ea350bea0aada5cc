// The thief's voice when the guard catches him.
#include "effects.h"
#include "voice.h"

namespace soundbuilder {

Signal Scream() {
    // A wide-open "aaah", high and strained, that swells and then sinks as breath runs out.
    return Voice({
        .Seconds = 1.05,
        .Pitch = {{0.0, 380}, {0.12, 520}, {0.6, 540}, {0.85, 470}, {1.05, 380}},
        .Loudness = {{0.0, 0.0}, {0.05, 1.0}, {0.75, 0.9}, {1.05, 0.0}},
        .Breath = {{0.0, 0.35}, {0.1, 0.18}, {0.8, 0.2}, {1.05, 0.35}},
        .F1 = {{0.0, 800}, {0.1, 950}, {1.05, 900}},
        .F2 = {{0.0, 1300}, {0.1, 1450}, {1.05, 1400}},
        .F3 = Curve(2700),
        .F4 = Curve(3800),
        .Tilt = 0.9,
        .Vibrato = 0.01,
        .Jitter = 0.025,
        .Roughness = 0.3,
        .Subharmonics = 0.15,
        .Seed = 14,
    });
}

Signal Groan() {
    // "Argh": a low, rough "a" that bends into an "r" as the pitch falls, ending in a throaty rasp.
    return Voice({
        .Seconds = 0.8,
        .Pitch = {{0.0, 170}, {0.08, 160}, {0.5, 120}, {0.8, 85}},
        .Loudness = {{0.0, 0.0}, {0.03, 1.0}, {0.35, 0.85}, {0.6, 0.5}, {0.8, 0.0}},
        .Breath = {{0.0, 0.2}, {0.3, 0.1}, {0.55, 0.4}, {0.8, 0.7}},
        .F1 = {{0.0, 750}, {0.25, 700}, {0.45, 520}, {0.8, 450}},
        .F2 = {{0.0, 1200}, {0.25, 1150}, {0.45, 1300}, {0.8, 1250}},
        .F3 = {{0.0, 2500}, {0.25, 2400}, {0.45, 1650}, {0.8, 1700}},
        .F4 = {{0.0, 3400}, {0.8, 3200}},
        .Tilt = 1.3,
        .Jitter = 0.04,
        .Roughness = 0.35,
        .Subharmonics = 0.35,
        .Seed = 131,
    });
}

}  // namespace soundbuilder
