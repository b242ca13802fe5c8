// What one frame of a busy farm level costs, headless: the level scene with a
// field full of animals, with the per-animal debug log line off (as players
// run it) and on (as a developer may), and with the draw list built or not.
// BM_LevelFrameWithoutLooks is the draw-list run with the game's looks (hunger
// bar colours, thought bubbles, goods' pictures, cloud shadows and the bird,
// HUD anchors, mission ticks) switched off: its ratio to
// BM_LevelFrameWithDrawList is what they cost a frame (on a shared machine run
// the pair with --benchmark_enable_random_interleaving=true and repetitions).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/refs.hpp"
#include "engine/scene.hpp"
#include "support/test_game.hpp"

namespace {

// Each iteration is the first five seconds of the level with `range(0)` extra
// animals (long before any of them starves), so every measured frame is busy.
constexpr int kFramesPerRun = 300;

void switchOffLooks(TestGame& game) {
    for (const auto& object : game.engine().scene().objects()) {
        for (const auto& c : object->components()) {
            const std::string& type = c->typeName();
            if (type == "AnimalLook" || type == "ProductPicture" || type == "AmbientLife" ||
                type == "ScreenAnchor" || type == "MissionTicks" || type == "StoreFeedback") {
                c->setEnabled(false);
            }
        }
    }
}

void runLevel(benchmark::State& state, bool verbose, bool render, bool looks = true) {
    for (auto _ : state) {
        state.PauseTiming();
        TestGame game(/*seed=*/3, render);
        game.load("GameLevel-01");
        game.startLevel();  // a level opens paused; measure it in play
        game.engine().log().setDebugEnabled(verbose);
        for (int i = 0; i < state.range(0); ++i) {
            game.engine().instantiate(engine::TemplateRef{i % 4 == 0 ? "Cow" : "Chicken"},
                                      {-3.5f + 0.2f * static_cast<float>(i % 35), -1.5f, -0.1f},
                                      {0, 180, 0});
        }
        if (!looks) switchOffLooks(game);
        state.ResumeTiming();
        game.frames(kFramesPerRun);
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
}

void BM_LevelFrameQuiet(benchmark::State& state) {
    runLevel(state, false, false);
}
void BM_LevelFrameVerbose(benchmark::State& state) {
    runLevel(state, true, false);
}
void BM_LevelFrameWithDrawList(benchmark::State& state) {
    runLevel(state, false, true);
}
void BM_LevelFrameWithoutLooks(benchmark::State& state) {
    runLevel(state, false, true, false);
}

}  // namespace

BENCHMARK(BM_LevelFrameQuiet)->Arg(40);
BENCHMARK(BM_LevelFrameVerbose)->Arg(40);
BENCHMARK(BM_LevelFrameWithDrawList)->Arg(40);
BENCHMARK(BM_LevelFrameWithoutLooks)->Arg(40);
