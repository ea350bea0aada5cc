// Single frames of the real game: the title screen, and the largest house (house 6) while the
// thief walks and while an action sequence plays. "logic" is the frame as the game runs it on the
// recording display (collision pass, input, MoveAll, the draw list); "raster" adds drawing it by
// SDL's software renderer into the 800x600 picture, as the real game draws without a GPU.
#include <benchmark/benchmark.h>

#include "app/form.h"
#include "played_game.h"

namespace bench {
namespace {

constexpr int kLargestHouse = 6;

void Frames(benchmark::State& state, FrameKind kind, bool raster) {
    PlayedGame played(kind == FrameKind::Title ? 0 : kLargestHouse, raster);
    for (auto _ : state) state.SetIterationTime(played.TimeNext(kind));
    state.counters["sprites"] = played.Game().Form.OmegaSprite1.Count();
}

BENCHMARK_CAPTURE(Frames, title_logic, FrameKind::Title, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, title_raster, FrameKind::Title, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, walking_logic, FrameKind::Walking, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, walking_raster, FrameKind::Walking, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, sequence_logic, FrameKind::Sequence, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, sequence_raster, FrameKind::Sequence, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
