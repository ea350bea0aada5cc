// Verifying a tape: the whole autoplay game (seed 1, taped as it is played) replayed from the
// tape on the headless back-end, as `quorvel-run --verify` and the score service's worker do.
//   Replay/verify_whole_game   start-up, every frame of the tape, the ending checked
// Counters: frames on the tape; x_real_time, the game's own length (frames at 120 a second) over
// the time the verification took, start-up included; x_real_time_frames, the same without the
// start-up; tape_bytes, the tape's size.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "app/headless_game.h"
#include "app/tape_deck.h"
#include "cpu_clock.h"
#include "game/autoplay.h"

namespace bench {
namespace {

constexpr int64_t kMostFrames = 400000;

// The autoplay's game, taped while it is played.
const std::string& TapedGame() {
    static const std::string bytes = [] {
        app::HeadlessGame game(1);
        if (!game.Start()) throw std::runtime_error("the game did not start");
        game::Autoplay player(game);
        while (game.FrameNumber < kMostFrames && player.BeforeFrame() && game.Frame()) {
        }
        if (!player.Done() || game.Form.Tapes.Finished.empty())
            throw std::runtime_error("the built-in player did not finish: " + player.Problem());
        return game.Form.Tapes.Finished;
    }();
    return bytes;
}

void VerifyWholeGame(benchmark::State& state) {
    const std::string& bytes = TapedGame();
    int64_t frames = 0;
    double total = 0, framesOnly = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        records::Tape tape;
        if (records::DecodeTape(bytes, tape).Problem != records::TapeProblem::None)
            throw std::runtime_error("the tape does not read back");
        app::HeadlessGame game(tape.Seed);
        game.Play(std::move(tape));
        if (!game.Start()) throw std::runtime_error("the replay did not start");
        const double started = ThreadSeconds();
        while (game.Frame()) {
        }
        std::string message;
        if (app::CheckEnding(game.Form, message) != app::Verdict::Verified)
            throw std::runtime_error(message);
        const double end = ThreadSeconds();
        state.SetIterationTime(end - start);
        frames = game.FrameNumber;
        total += end - start;
        framesOnly += end - started;
    }
    const double played = static_cast<double>(frames) / 120.0 * state.iterations();
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["tape_bytes"] = static_cast<double>(bytes.size());
    state.counters["x_real_time"] = played / total;
    state.counters["x_real_time_frames"] = played / framesOnly;
}

BENCHMARK(VerifyWholeGame)
    ->Name("Replay/verify_whole_game")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace bench
