// What the engine's own per-frame passes cost as a scene grows: the overlap
// pass over every collider pair, the draw list, and a tap's ray.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/physics.hpp"
#include "support/test_game.hpp"

namespace {

// `count` sprites with colliders in a grid, one in ten a trigger.
std::string gridScene(int count) {
    std::string s = R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera"}]})";
    for (int i = 0; i < count; ++i) {
        const float x = -8 + 0.4f * static_cast<float>(i % 40);
        const float y = -4 + 0.4f * static_cast<float>(i / 40);
        s += R"(, {"name": "O)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
             ", " + std::to_string(y) + R"(, 0], "components": [{"type": "SpriteRenderer"},
             {"type": "BoxCollider", "size": [0.5, 0.5, 0.2], "isTrigger": )" +
             (i % 10 == 0 ? "true" : "false") + "}]}";
    }
    return s + "]}";
}

void frame(benchmark::State& state, bool render) {
    TestGame game(1, render);
    game.addScene("Grid", gridScene(static_cast<int>(state.range(0))));
    game.load("Grid");
    for (auto _ : state) game.frame();
    state.SetItemsProcessed(state.iterations());
}

void BM_EngineFrame(benchmark::State& state) {
    frame(state, false);
}
void BM_EngineFrameWithDrawList(benchmark::State& state) {
    frame(state, true);
}

void BM_RayFromCamera(benchmark::State& state) {
    TestGame game;
    game.addScene("Grid", gridScene(static_cast<int>(state.range(0))));
    game.load("Grid");
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.engine().physics().raycastFromCamera({640, 360}));
    }
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(50)->Arg(200)->Arg(800);
BENCHMARK(BM_EngineFrameWithDrawList)->Arg(50)->Arg(200)->Arg(800);
BENCHMARK(BM_RayFromCamera)->Arg(50)->Arg(200)->Arg(800);
