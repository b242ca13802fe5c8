// A shipped level's frame in play measured the way bench/web/web_bench.mjs
// measures the browser build's, so the two make a ratio of like with like:
// GameLevel-07 with seed 1, six frames, a tap on its start button, 60 frames
// of warm-up, then five rounds of 60 frames of 1/60 s (1,200 without
// drawing), every drawn frame waited for until drawn, the median round's frame. The screen is the
// phone's 2340 x 1080 or 1280 x 720; "logic" draws nothing (the game's update and draw list only),
// "frame" draws every frame on the offscreen OpenGL renderer. web_bench.mjs runs these one at a
// time between the browser's rounds.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.hpp"
#include "engine/scene.hpp"

#include "bench_support.hpp"
#include "rendered_game.hpp"

namespace {

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 60;
// The logic alone takes microseconds a frame: longer rounds, so the page's
// coarse clock (a tenth of a millisecond) does not decide the figure.
constexpr int kLogicFramesPerRound = 1200;

void BM_MatchedLevelFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool draw = state.range(2) != 0;
    using Mode = platform::SdlRenderBackend::Mode;
    auto game = openRenderedGame(state, draw ? Mode::EveryFrame : Mode::OnDemand, 1, width, height);
    if (!game) return;
    game->renderer().setWait(platform::SdlRenderBackend::Wait::ThisFrame);
    game->engine().loadSceneNow("GameLevel-07");
    game->frames(6);
    game->tapObject("StartBtn");
    if (game->engine().scene().find("StartBtn")) {
        state.SkipWithError("the start button took no tap");
        return;
    }
    game->frames(60);
    game->renderer().finishFrames();
    const int framesPerRound = draw ? kFramesPerRound : kLogicFramesPerRound;
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        rounds.push_back(bench::secondsOf([&] {
            for (int i = 0; i < framesPerRound; ++i) {
                game->frame();
                // Without drawing, the frame is still built, as the page's is.
                if (!draw) benchmark::DoNotOptimize(game->engine().buildDrawList());
                game->renderer().finishFrames();
            }
        }));
    }
    for (auto _ : state) {
    }
    state.counters["ms_frame"] = bench::median(rounds) / framesPerRound * 1000;
}

}  // namespace

BENCHMARK(BM_MatchedLevelFrame)
    ->ArgNames({"width", "height", "draw"})
    ->Args({2340, 1080, 1})
    ->Args({1280, 720, 1})
    ->Args({2340, 1080, 0})
    ->Args({1280, 720, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
