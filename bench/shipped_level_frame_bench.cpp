// A shipped level in play, its whole frame (update, draw list and drawing on the
// offscreen OpenGL renderer at 1280 x 720): the level loaded with seed 1, six
// frames, a tap on its start button, 60 frames of warm-up, then nine rounds of
// 50 frames of 1/60 s each, each round waited for until drawn, the median
// round's frame time. The browser benchmark's like-with-like figure, every
// frame waited for, is MatchedLevelFrame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.hpp"
#include "rendered_game.hpp"

namespace {

constexpr int kRounds = 9;
constexpr int kFramesPerRound = 50;

void BM_ShippedLevelFrame(benchmark::State& state) {
    auto game = openRenderedGame(state, platform::SdlRenderBackend::Mode::EveryFrame, 1);
    if (!game) return;
    game->engine().loadSceneNow("GameLevel-07");
    game->frames(6);
    game->tapObject("StartBtn");
    game->frames(60);
    game->renderer().finishFrames();
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        rounds.push_back(bench::secondsOf([&] {
            game->frames(kFramesPerRound);
            game->renderer().finishFrames();
        }));
    }
    for (auto _ : state) {
    }
    state.counters["ms_frame"] = bench::median(rounds) / kFramesPerRound * 1000;
    state.counters["items"] = static_cast<double>(game->engine().buildDrawList().items.size());
    state.counters["draw_calls"] = static_cast<double>(game->renderer().drawCalls());
}

}  // namespace

BENCHMARK(BM_ShippedLevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
