// A whole headless run of the first level, as `farmstead --headless` makes it
// (start-up, 250 s of play at 60 frames a second, exit), in one process:
//   - without a screenshot: game seconds played per wall second;
//   - with one screenshot at the end, against the plain run plus what the
//     screenshot itself costs (a run of 0.1 s with one, less one without).
// The runs alternate; medians of each are compared.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/headless_run.hpp"
#include "bench_support.hpp"

namespace {

constexpr double kLevelSeconds = 250;
constexpr int kRounds = 5;

std::string writeScript(const std::filesystem::path& dir, const std::string& name,
                        const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

// One headless run with the game's log (one line per dying animal) kept off the terminal.
double timedRun(const std::string& script, const std::filesystem::path& dataDir) {
    app::AppOptions options;
    options.headless = true;
    options.scene = "GameLevel-01";
    options.script = script;
    options.data = dataDir.string();
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    int code = 0;
    const double s =
        bench::secondsOf([&] { code = app::runHeadless(options, FARM_TEST_ASSET_DIR); });
    dup2(saved, STDERR_FILENO);
    close(null);
    close(saved);
    if (code != 0) throw std::runtime_error("headless run failed: " + script);
    return s;
}

void BM_HeadlessLevelRun(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "farm-bench-headless";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "end.png").string();
    const std::string begin = "wait 0.1\ntap StartBtn\n";
    const std::string level = writeScript(dir, "level.script", begin + "wait 250\n");
    const std::string levelShot =
        writeScript(dir, "level_shot.script", begin + "wait 250\nscreenshot " + shot + "\n");
    const std::string brief = writeScript(dir, "brief.script", "wait 0.1\n");
    const std::string briefShot =
        writeScript(dir, "brief_shot.script", "wait 0.1\nscreenshot " + shot + "\n");
    std::vector<double> plain, withShot, briefPlain, briefWithShot;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            plain.push_back(timedRun(level, dir));
            withShot.push_back(timedRun(levelShot, dir));
            briefPlain.push_back(timedRun(brief, dir));
            briefWithShot.push_back(timedRun(briefShot, dir));
        }
    }
    const double run = bench::median(plain), runShot = bench::median(withShot);
    const double screenshot = bench::median(briefWithShot) - bench::median(briefPlain);
    state.counters["ms_level"] = run * 1000;
    state.counters["ms_level_with_screenshot"] = runShot * 1000;
    state.counters["ms_screenshot_itself"] = screenshot * 1000;
    state.counters["game_time_per_wall_time"] = kLevelSeconds / run;  // goal: at least 2000
    state.counters["ratio_shot_run_to_run_plus_shot"] = runShot / (run + screenshot);  // goal: 1.2
}

}  // namespace

BENCHMARK(BM_HeadlessLevelRun)->Iterations(1)->Unit(benchmark::kMillisecond);
