// A played level headless as a whole process, the way the bot's saved runs
// are replayed (`farmstead --headless --scene L --seed S --script RUN`):
//   - game seconds played per wall second, start-up and exit included;
//   - the same run saving one screenshot at the end, in time and peak memory,
//     against the plain run plus what the screenshot itself costs (a one-frame
//     run with a screenshot, less one without).
// The runs alternate; medians of each are compared. Run it under taskset for
// one or two cores: the processes inherit the affinity.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "bench_support.hpp"

extern char** environ;

namespace {

constexpr int kRounds = 7;
// The longest of the bot's saved runs: a win at 3:58 on the last level.
constexpr const char* kLevel = "GameLevel-30";
constexpr const char* kSeed = "1";
const std::string kRun = std::string(FARM_BOT_REPLAYS) + "/GameLevel-30.seed-1.script";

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
    const auto dir = std::filesystem::temp_directory_path() / "farm-bench-headless";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "end.png").string();
    const std::vector<std::string> level{"--headless", "--scene",    kLevel,     "--seed", kSeed,
                                         "--data",     dir.string(), "--script", kRun};
    std::vector<std::string> levelShot = level;
    levelShot.insert(levelShot.end() - 2, {"--screenshot", shot});
    const std::vector<std::string> brief{"--headless", "--scene", kLevel, "--data", dir.string()};
    std::vector<std::string> briefShot = brief;
    briefShot.insert(briefShot.end(), {"--screenshot", shot});
    std::vector<double> plain, withShot, briefPlain, briefWithShot;
    std::vector<double> plainMb, withShotMb, briefMb, briefShotMb;
    try {
        for (auto _ : state) {
            for (int round = 0; round < kRounds; ++round) {
                const Cost a = runGame(level), b = runGame(levelShot), c = runGame(brief),
                           d = runGame(briefShot);
                plain.push_back(a.seconds);
                withShot.push_back(b.seconds);
                briefPlain.push_back(c.seconds);
                briefWithShot.push_back(d.seconds);
                plainMb.push_back(a.peakMb);
                withShotMb.push_back(b.peakMb);
                briefMb.push_back(c.peakMb);
                briefShotMb.push_back(d.peakMb);
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double run = bench::median(plain), runShot = bench::median(withShot);
    const double screenshot = bench::median(briefWithShot) - bench::median(briefPlain);
    const double runMb = bench::median(plainMb), runShotMb = bench::median(withShotMb);
    const double screenshotMb = bench::median(briefShotMb) - bench::median(briefMb);
    state.counters["game_seconds"] = playedSeconds(kRun);
    state.counters["ms_level"] = run * 1000;
    state.counters["ms_level_with_screenshot"] = runShot * 1000;
    state.counters["ms_screenshot_itself"] = screenshot * 1000;
    state.counters["MB_level"] = runMb;
    state.counters["MB_level_with_screenshot"] = runShotMb;
    state.counters["MB_screenshot_itself"] = screenshotMb;
    state.counters["game_time_per_wall_time"] = playedSeconds(kRun) / run;  // goal: 3000
    // Goals: at most 1.5 each.
    state.counters["ratio_shot_run_to_run_plus_shot"] = runShot / (run + screenshot);
    state.counters["ratio_shot_run_MB_to_run_plus_shot"] = runShotMb / (runMb + screenshotMb);
}

}  // namespace

BENCHMARK(BM_HeadlessPlayedLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
