// Memory of a rendered run: ten minutes of game time of levels actually
// played, on the offscreen OpenGL renderer, every frame drawn and waiting for
// the one before (as a window without vsync would). The bot's saved runs of
// the career levels (seed 1, level after level) are replayed in one process as
// a player goes through them: the career map for a second, then the level,
// scene after scene. Prints the resident memory after the first minute and at
// the end, their ratio (flat is 1), the peak, which may be at most 150 MB, the
// levels played and how many of them ended won, as their saved runs did.
// Takes a few minutes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "rendered_game.hpp"
#include "shared/level_state.hpp"

namespace {

constexpr int kFps = 60;
constexpr double kMinutes = 10;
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

std::string levelName(int level) {
    return std::string("GameLevel-") + (level < 10 ? "0" : "") + std::to_string(level);
}

void BM_RenderedTenMinutesMemory(benchmark::State& state) {
    // Seed 1, as the saved runs were played.
    auto game = openRenderedGame(state, platform::SdlRenderBackend::Mode::EveryFrame, 1);
    if (!game) return;
    app::ScriptRunner runner(game->engine(), kFps);
    double afterOneMinute = 0, atEnd = 0, played = 0;
    int levels = 0, won = 0;
    try {
        for (auto _ : state) {
            for (int level = 1; played < kMinutes * 60; level = level % 30 + 1) {
                const std::string name = levelName(level);
                game->engine().loadSceneNow("Map");
                runner.frames(kFps);
                game->engine().loadSceneNow(name);
                const double start = game->engine().time().unscaledTime();
                runner.run(
                    app::loadScript(std::string(FARM_BOT_REPLAYS) + "/" + name + ".seed-1.script"));
                played += game->engine().time().unscaledTime() - start + 1;
                ++levels;
                if (game::levelState(game->engine().scene()).gameIsWon) ++won;
                if (afterOneMinute == 0 && played >= 60) afterOneMinute = statusMb("VmRSS");
            }
            atEnd = statusMb("VmRSS");
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["minutes_played"] = played / 60;
    state.counters["levels_played"] = levels;
    state.counters["levels_won"] = won;
    state.counters["MB_after_1_min"] = afterOneMinute;
    state.counters["MB_after_10_min"] = atEnd;
    state.counters["ratio_end_to_1_min"] = atEnd / afterOneMinute;
    state.counters["MB_peak"] = statusMb("VmHWM");
    state.counters["ratio_peak_to_150MB"] = statusMb("VmHWM") / kBudgetMb;
}

}  // namespace

BENCHMARK(BM_RenderedTenMinutesMemory)->Iterations(1)->Unit(benchmark::kSecond);
