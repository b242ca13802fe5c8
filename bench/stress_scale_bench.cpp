// How logic (no drawing) grows with the field: the stress scenes with 100, 300
// and 1,000 animals and twice as many products, each started past its start
// panel so play runs, stepped in turn in one process. Prints milliseconds a
// frame for each, the 1,000 / 100 ratio and how long the largest takes to load.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench_support.hpp"
#include "support/test_game.hpp"

namespace {

constexpr std::array kAnimals{100, 300, 1000};
constexpr int kRounds = 7;
constexpr int kFramesPerRound = 30;
constexpr double kFrameBudgetMs = 3;
constexpr double kLoadBudgetMs = 300;

void BM_StressLogicScale(benchmark::State& state) {
    std::array<std::unique_ptr<TestGame>, kAnimals.size()> games;
    double loadMs = 0;
    for (std::size_t i = 0; i < kAnimals.size(); ++i) {
        const std::string name = "Stress-" + std::to_string(kAnimals[i]);
        const std::string text = bench::stressScene(name);
        games[i] = std::make_unique<TestGame>(/*seed=*/7, /*render=*/false);
        games[i]->addScene(name, text);
        // Loading the largest one: parsing, building every object and their awake().
        const double s = bench::secondsOf([&] { games[i]->load(name); });
        if (i + 1 == kAnimals.size()) loadMs = s * 1000;
        games[i]->startLevel();
        games[i]->frames(5);  // every start() has run
    }
    std::array<std::vector<double>, kAnimals.size()> perFrame;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (std::size_t i = 0; i < kAnimals.size(); ++i) {
                const double s = bench::secondsOf([&] { games[i]->frames(kFramesPerRound); });
                perFrame[i].push_back(s / kFramesPerRound);
            }
        }
    }
    std::array<double, kAnimals.size()> ms{};
    for (std::size_t i = 0; i < kAnimals.size(); ++i) {
        ms[i] = bench::median(perFrame[i]) * 1000;
        state.counters["ms_" + std::to_string(kAnimals[i])] = ms[i];
    }
    state.counters["ratio_1000_to_100"] = ms[2] / ms[0];  // goal: at most 12
    state.counters["ratio_ms_1000_to_3ms"] = ms[2] / kFrameBudgetMs;
    state.counters["ms_load_1000"] = loadMs;
    state.counters["ratio_load_to_300ms"] = loadMs / kLoadBudgetMs;
}

}  // namespace

BENCHMARK(BM_StressLogicScale)->Iterations(1)->Unit(benchmark::kMillisecond);
