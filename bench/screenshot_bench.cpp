// What one screenshot costs once the renderer runs: the first level's frame
// drawn into a design-sized image, read back and written as a PNG. Prints the
// milliseconds a screenshot and their ratio to the 30 ms a test or a bug report
// may spend on one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.hpp"
#include "rendered_game.hpp"

namespace {

constexpr int kShots = 15;
constexpr double kBudgetMs = 30;

void BM_Screenshot(benchmark::State& state) {
    auto game = openRenderedGame(state, platform::SdlRenderBackend::Mode::OnDemand);
    if (!game) return;
    game->startFirstLevel();
    game->frames(300);
    const std::string path =
        (std::filesystem::temp_directory_path() / "farm-bench-screenshot.png").string();
    game->engine().saveScreenshot(path);  // textures and text images load once
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i) {
            game->frame();
            times.push_back(bench::secondsOf([&] { game->engine().saveScreenshot(path); }));
        }
    }
    const double ms = bench::median(times) * 1000;
    state.counters["ms_screenshot"] = ms;
    state.counters["kB_file"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
    state.counters["ratio_to_30ms"] = ms / kBudgetMs;
}

}  // namespace

BENCHMARK(BM_Screenshot)->Iterations(1)->Unit(benchmark::kMillisecond);
