// Played levels headless as whole processes, the way the bot's saved runs
// are replayed (`farmstead --headless --scene L --seed S --script RUN`):
//   - HeadlessPlayedLevel: game seconds played per wall second, start-up and
//     exit included, for every saved run (the median of three each); the
//     median over all runs, the lowest and the highest, and the median-length
//     run's own figure;
//   - HeadlessScreenshot: the median-length run saving one screenshot at the
//     end against the same run without, alternating, in time and peak memory.
// Run it under taskset for one or two cores: the processes inherit the affinity.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"

extern char** environ;

namespace {

constexpr int kRepeats = 3;
constexpr int kRounds = 9;
// A saved run of the median length (1:26, a win).
constexpr const char* kMedianRun = "GameLevel-23.seed-1";
constexpr double kPlayedGoal = 4500;  // game seconds a wall second, at least
constexpr double kShotMsGoal = 60;    // a screenshot's extra time, at most
constexpr double kShotMbGoal = 40;    // and its extra peak memory

// A saved run: tools/bot/replays/<scene>.seed-<seed>.script.
struct SavedRun {
    std::string name, scene, seed, script;
};

std::vector<SavedRun> savedRuns() {
    std::vector<SavedRun> runs;
    for (const auto& entry : std::filesystem::directory_iterator(FARM_BOT_REPLAYS)) {
        const std::string name = entry.path().stem().string();
        const auto at = name.find(".seed-");
        if (entry.path().extension() != ".script" || at == std::string::npos) continue;
        runs.push_back({name, name.substr(0, at), name.substr(at + 6), entry.path().string()});
    }
    std::sort(runs.begin(), runs.end(),
              [](const SavedRun& a, const SavedRun& b) { return a.name < b.name; });
    return runs;
}

std::vector<std::string> replayArgs(const SavedRun& run, const std::string& dataDir) {
    return {"--headless", "--scene", run.scene,  "--seed",  run.seed,
            "--data",     dataDir,   "--script", run.script};
}

std::string benchDir() {
    const auto dir = std::filesystem::temp_directory_path() / "farm-bench-headless";
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct Cost {
    double seconds = 0;
    double peakMb = 0;
};

// One whole process with its output kept off the terminal.
Cost runGame(std::vector<std::string> args) {
    args.insert(args.begin(), FARM_GAME_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Cost cost;
    int status = 0;
    rusage usage{};
    cost.seconds = bench::secondsOf([&] {
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
        if (pid > 0) wait4(pid, &status, 0, &usage);
    });
    posix_spawn_file_actions_destroy(&files);
    if (pid <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the game failed: " + args.back());
    }
    cost.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
    return cost;
}

// The game seconds a saved run plays: its "# expect ... clock N" line.
double playedSeconds(const std::string& run) {
    std::ifstream in(run);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(" clock ");
        if (line.rfind("# expect", 0) == 0 && at != std::string::npos) {
            return std::stod(line.substr(at + 7));
        }
    }
    throw std::runtime_error("no expected clock in " + run);
}

void BM_HeadlessPlayedLevel(benchmark::State& state) {
    const std::string dir = benchDir();
    const std::vector<SavedRun> runs = savedRuns();
    std::vector<double> perRun;  // game seconds a wall second, one per saved run
    double median = 0;
    try {
        for (auto _ : state) {
            for (const SavedRun& run : runs) {
                const double played = playedSeconds(run.script);
                std::vector<double> walls;
                for (int i = 0; i < kRepeats; ++i)
                    walls.push_back(runGame(replayArgs(run, dir)).seconds);
                perRun.push_back(played / bench::median(walls));
                if (run.name == kMedianRun) median = perRun.back();
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (perRun.empty()) {
        state.SkipWithError("no saved runs");
        return;
    }
    const double all = bench::median(perRun);
    state.counters["saved_runs"] = static_cast<double>(perRun.size());
    state.counters["game_time_per_wall_time"] = all;  // the median over every saved run
    state.counters["lowest"] = *std::min_element(perRun.begin(), perRun.end());
    state.counters["highest"] = *std::max_element(perRun.begin(), perRun.end());
    state.counters["median_length_run"] = median;         // GameLevel-23 seed 1
    state.counters["ratio_to_4500"] = all / kPlayedGoal;  // goal: at least 1
}

void BM_HeadlessScreenshot(benchmark::State& state) {
    const std::string dir = benchDir();
    const std::string shot = dir + "/end.png";
    const std::string script = std::string(FARM_BOT_REPLAYS) + "/" + kMedianRun + ".script";
    const SavedRun run{kMedianRun, "GameLevel-23", "1", script};
    const std::vector<std::string> plain = replayArgs(run, dir);
    std::vector<std::string> withShot = plain;
    withShot.insert(withShot.end() - 2, {"--screenshot", shot});
    std::vector<double> ms, msShot, mb, mbShot;
    try {
        for (auto _ : state) {
            for (int round = 0; round < kRounds; ++round) {
                const Cost a = runGame(plain), b = runGame(withShot);
                ms.push_back(a.seconds * 1000);
                msShot.push_back(b.seconds * 1000);
                mb.push_back(a.peakMb);
                mbShot.push_back(b.peakMb);
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double extraMs = bench::median(msShot) - bench::median(ms);
    const double extraMb = bench::median(mbShot) - bench::median(mb);
    state.counters["ms_run"] = bench::median(ms);
    state.counters["ms_run_with_screenshot"] = bench::median(msShot);
    state.counters["MB_run"] = bench::median(mb);
    state.counters["MB_run_with_screenshot"] = bench::median(mbShot);
    state.counters["ms_extra"] = extraMs;
    state.counters["MB_extra"] = extraMb;
    // Goals: at most 1 each.
    state.counters["ratio_extra_ms_to_60ms"] = extraMs / kShotMsGoal;
    state.counters["ratio_extra_MB_to_40MB"] = extraMb / kShotMbGoal;
}

}  // namespace

BENCHMARK(BM_HeadlessPlayedLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessScreenshot)->Iterations(1)->Unit(benchmark::kMillisecond);
