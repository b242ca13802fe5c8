// Cold start as a player launches the game: a fresh process of the game
// itself, from exec to the first frame of level 1 drawn (the game prints the
// steady clock then, with --time-first-frame, and quits). Everything a
// process does counts: loading its libraries, handing the run to
// farmstead-sdl, SDL and the OpenGL renderer, audio, the profile, the scene
// and its textures. The game waits for the driver to have drawn the frame
// (glFinish) before it prints, whatever its presents wait for. Prints the
// median milliseconds of several starts and their ratio to the time allowed:
// 80 ms with more than two cores, 100 ms on two (run it under taskset for
// that); one core has no goal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_support.hpp"

extern char** environ;

namespace {

constexpr int kRounds = 11;

// The goal for the cores this process (and so the game) may run on; 0 for none.
double budgetMs() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 80;
    const int count = CPU_COUNT(&cores);
    return count > 2 ? 80 : count == 2 ? 100 : 0;
}

// Milliseconds from spawning the game to its first drawn frame.
double coldStart(const std::string& dataDir, const std::string& scene) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    std::string binary = FARM_GAME_BINARY, sceneArg = "--scene", dataArg = "--data", data = dataDir,
                time = "--time-first-frame", name = scene;
    char* argv[] = {binary.data(), sceneArg.data(), name.data(), dataArg.data(),
                    data.data(),   time.data(),     nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (spawned != 0 || text.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the game did not draw a first frame");
    }
    const auto drawn = std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(std::stoll(text)));
    return std::chrono::duration<double, std::milli>(drawn - start).count();
}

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
    const double ms = bench::median(times);
    state.counters["ms_to_first_frame"] = ms;
    const double budget = budgetMs();
    state.counters["ms_goal"] = budget;
    if (budget > 0) state.counters["ratio_to_goal"] = ms / budget;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ColdStartToFirstFrame, first_level, std::string("GameLevel-01"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// For comparison: the main menu, where a player's start lands.
BENCHMARK_CAPTURE(BM_ColdStartToFirstFrame, menu, std::string("Menu"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
