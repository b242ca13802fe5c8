// Memory of a rendered run: the first level played for ten minutes of game time
// on the offscreen OpenGL renderer, every frame drawn and waiting for the one
// before (as a window without vsync would). Prints the resident memory after
// the first minute and at the end, their ratio (flat is 1) and the peak, which
// may be at most 150 MB. Takes a few minutes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "rendered_game.hpp"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr int kMinutes = 10;
constexpr double kBudgetMb = 150;

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream value(line.substr(field.size() + 1));
            double kb = 0;
            value >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

void BM_RenderedTenMinutesMemory(benchmark::State& state) {
    auto game = openRenderedGame(state, platform::SdlRenderBackend::Mode::EveryFrame, 9);
    if (!game) return;
    double afterOneMinute = 0, atEnd = 0;
    for (auto _ : state) {
        game->startFirstLevel();
        game->frames(kFramesPerMinute);
        afterOneMinute = statusMb("VmRSS");
        game->frames(kFramesPerMinute * (kMinutes - 1));
        atEnd = statusMb("VmRSS");
    }
    state.counters["MB_after_1_min"] = afterOneMinute;
    state.counters["MB_after_10_min"] = atEnd;
    state.counters["ratio_end_to_1_min"] = atEnd / afterOneMinute;
    state.counters["MB_peak"] = statusMb("VmHWM");
    state.counters["ratio_peak_to_150MB"] = statusMb("VmHWM") / kBudgetMb;
}

}  // namespace

BENCHMARK(BM_RenderedTenMinutesMemory)->Iterations(1)->Unit(benchmark::kSecond);
