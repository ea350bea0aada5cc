// The real game on the headless back-end, in the built game directory, played by the built-in
// player: the frame benches time single frames of it. Everything is seeded, so two runs play
// the same game frame for frame.
#pragma once

#include <cstdint>
#include <memory>

#include "app/headless_game.h"
#include "game/autoplay.h"

namespace bench {

// The game directory the build staged; the game reads its files relative to it.
void EnterGameDirectory();

// What a frame of the game did.
enum class FrameKind : uint8_t {
    Title,     // the title screen
    Walking,   // a playing frame in which the thief took a step
    Sequence,  // a frame of an action sequence (a door, the stairs, a lift, taking things)
};

class PlayedGame {
public:
    // The game on its title screen, or (house 1..6) at the start of that house, with the
    // software raster drawing every frame when `raster` is set.
    PlayedGame(int house, bool raster, uint64_t seed = 1);
    ~PlayedGame();

    // Plays on untimed until a frame of `kind` has run, and returns how long that frame took,
    // in seconds. A house played to its end is started again from the title.
    double TimeNext(FrameKind kind);

    app::HeadlessGame& Game() { return *game_; }

private:
    void Start();
    bool InHouse() const;

    const int house_;
    const bool raster_;
    const uint64_t seed_;
    std::unique_ptr<app::HeadlessGame> game_;
    std::unique_ptr<game::Autoplay> player_;
};

}  // namespace bench
