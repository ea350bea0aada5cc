// The collision pass alone, on the most crowded playing frame of a whole game: the built-in
// player plays all six houses once to find the frame with the most sprites, a second game is
// played up to that frame, and the pass is run over and over on it.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "app/form.h"
#include "app/screen_state.h"
#include "cpu_clock.h"
#include "game/autoplay.h"

namespace bench {
namespace {

constexpr uint64_t kSeed = 1;
constexpr int64_t kGameFrames = 400000;  // far beyond a whole game

bool PlayingFrameNext(const app::TForm1& form) {
    return form.ScreenState == app::ssPlaying && form.Timers.Hook() == &form.Timers.GameTimer;
}

// The number of the frame before the most crowded playing frame of the game.
int64_t MostCrowdedFrame() {
    app::HeadlessGame game(kSeed);
    if (!game.Start()) throw std::runtime_error("the game did not start");
    game::Autoplay player(game);
    int64_t best = -1;
    int most = 0;
    while (game.FrameNumber < kGameFrames && player.BeforeFrame()) {
        const int count = game.Form.OmegaSprite1.Count();
        if (PlayingFrameNext(game.Form) && count > most) {
            most = count;
            best = game.FrameNumber;
        }
        if (!game.Frame()) break;
    }
    if (best < 0) throw std::runtime_error("the built-in player played no frame");
    return best;
}

void CollisionPass(benchmark::State& state) {
    static const int64_t crowded = MostCrowdedFrame();
    app::HeadlessGame game(kSeed);
    if (!game.Start()) throw std::runtime_error("the game did not start");
    game::Autoplay player(game);
    while (game.FrameNumber < crowded)
        if (!player.BeforeFrame() || !game.Frame())
            throw std::runtime_error("the second game went another way");
    engine::TOmegaSprite& sprites = game.Form.OmegaSprite1;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        sprites.CheckAllCollisions();
        state.SetIterationTime(ThreadSeconds() - start);
    }

    int collidable = 0;
    for (int i = 0; i < sprites.Count(); ++i) collidable += sprites.Items(i)->Collidable;
    state.counters["sprites"] = sprites.Count();
    state.counters["collidable"] = collidable;
    state.counters["house"] = game.Form.Level;
}

BENCHMARK(CollisionPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
