// Cold start to the opening scene's first drawn frame, as the game makes it:
// video and the OpenGL renderer started, audio opened, the profile database
// opened, the build list read, its first scene loaded and one frame stepped and
// drawn (and waited for). Every round starts everything afresh in this process.
// Prints the median milliseconds and their ratio to the 90 ms allowed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench_support.hpp"
#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "game/game_components.hpp"
#include "platform/platform_log.hpp"
#include "platform/sdl_audio_backend.hpp"
#include "platform/sdl_device.hpp"
#include "platform/sdl_render_backend.hpp"
#include "platform/sdl_window.hpp"
#include "platform/sqlite_profile_store.hpp"
#include "platform/system_clock.hpp"

namespace {

constexpr int kRounds = 9;
constexpr double kBudgetMs = 90;

// Seconds from nothing to the first frame drawn; tearing down is not counted.
double coldStart(const std::string& dataDir, const std::string& scene) {
    const auto start = std::chrono::steady_clock::now();
    platform::PlatformLog log;
    platform::SdlWindow window(platform::SdlWindow::Options{.offscreen = true});
    platform::SdlRenderBackend renderer(window, FARM_TEST_ASSET_DIR, log,
                                        platform::SdlRenderBackend::Mode::EveryFrame);
    auto audio = platform::openAudioBackend(FARM_TEST_ASSET_DIR, log);
    platform::SqliteProfileStore profile(dataDir + "/profile.db", log);
    platform::SystemClock clock;
    platform::SdlDevice device(dataDir, log);
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    engine::EngineConfig config;
    config.assetDir = FARM_TEST_ASSET_DIR;
    engine::Engine engine(registry, {renderer, *audio, profile, clock, device}, config);
    engine.loadBuildList();
    engine.loadSceneNow(scene.empty() ? engine.scenes().buildList().at(0) : scene);
    engine.input().beginFrame();
    engine.step(1.0f / 60);
    renderer.finishFrames();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `scene` empty: the build list's first, as the game opens; else that scene.
void BM_ColdStartToFirstFrame(benchmark::State& state, const std::string& scene) {
    const auto dir = std::filesystem::temp_directory_path() / "farm-bench-cold-start";
    std::filesystem::create_directories(dir);
    std::vector<double> times;
    try {
        coldStart(dir.string(), scene);  // the disk cache warms once, as on a player's second start
        for (auto _ : state) {
            for (int round = 0; round < kRounds; ++round) {
                times.push_back(coldStart(dir.string(), scene));
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double ms = bench::median(times) * 1000;
    state.counters["ms_to_first_frame"] = ms;
    state.counters["ratio_to_90ms"] = ms / kBudgetMs;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ColdStartToFirstFrame, opening_scene, std::string())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Heavier openings, for comparison: the main menu and the first level.
BENCHMARK_CAPTURE(BM_ColdStartToFirstFrame, menu, std::string("Menu"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStartToFirstFrame, first_level, std::string("GameLevel-01"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
