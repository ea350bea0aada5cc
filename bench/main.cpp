// quorvel-bench: the game's benchmarks (Google Benchmark), run in the built game directory.
// scripts/bench.sh runs them all and reports each figure's median beside its budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "played_game.h"

int main(int argc, char** argv) {
    // No window and no sound device: the game runs on its headless back-end.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    try {
        bench::EnterGameDirectory();
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
