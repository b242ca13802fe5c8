// How logic (no drawing) grows with the field: the stress scenes with 100, 300,
// 1,000 and 3,000 animals and twice as many products, each started past its
// start panel so play runs, stepped in turn in one process. Prints
// milliseconds a frame for each, the 1,000-animal frame against its 0.3 ms,
// the 3,000 / 1,000 ratio (at most 3.3), how long the two largest take to load
// and the ratio of those (at most 3.5).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench_support.hpp"
#include "support/test_game.hpp"

namespace {

constexpr std::array kAnimals{100, 300, 1000, 3000};
constexpr std::size_t kThousand = 2, kThreeThousand = 3;  // their places in kAnimals
constexpr int kRounds = 7;
constexpr int kFramesPerRound = 30;
constexpr double kFrameBudgetMs = 0.3;  // the 1,000-animal frame on one core

void BM_StressLogicScale(benchmark::State& state) {
    std::array<std::unique_ptr<TestGame>, kAnimals.size()> games;
    std::array<double, kAnimals.size()> loadMs{};
    for (std::size_t i = 0; i < kAnimals.size(); ++i) {
        const std::string name = "Stress-" + std::to_string(kAnimals[i]);
        const std::string text = bench::stressScene(name);
        games[i] = std::make_unique<TestGame>(/*seed=*/7, /*render=*/false);
        games[i]->addScene(name, text);
        // Parsing, building every object and their awake().
        loadMs[i] = bench::secondsOf([&] { games[i]->load(name); }) * 1000;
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
    state.counters["ratio_1000_to_100"] = ms[kThousand] / ms[0];
    state.counters["ratio_ms_1000_to_0.3ms"] = ms[kThousand] / kFrameBudgetMs;  // goal: at most 1
    state.counters["ratio_3000_to_1000"] = ms[kThreeThousand] / ms[kThousand];  // goal: at most 3.3
    state.counters["ms_load_1000"] = loadMs[kThousand];
    state.counters["ms_load_3000"] = loadMs[kThreeThousand];
    // Goal: at most 3.5.
    state.counters["ratio_load_3000_to_1000"] = loadMs[kThreeThousand] / loadMs[kThousand];
}

}  // namespace

BENCHMARK(BM_StressLogicScale)->Iterations(1)->Unit(benchmark::kMillisecond);
