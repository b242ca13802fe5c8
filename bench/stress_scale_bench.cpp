// How logic (no drawing) grows with the field: the stress scenes with 100, 300
// and 1,000 animals and twice as many products, stepped in turn in one process.
// Prints milliseconds a frame for each and the 1,000 / 100 ratio.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench_support.hpp"
#include "support/test_game.hpp"

namespace {

constexpr std::array kAnimals{100, 300, 1000};
constexpr int kRounds = 7;
constexpr int kFramesPerRound = 30;

void BM_StressLogicScale(benchmark::State& state) {
    std::array<std::unique_ptr<TestGame>, kAnimals.size()> games;
    for (std::size_t i = 0; i < kAnimals.size(); ++i) {
        const std::string name = "Stress-" + std::to_string(kAnimals[i]);
        games[i] = std::make_unique<TestGame>(/*seed=*/7, /*render=*/false);
        games[i]->addScene(name, bench::stressScene(name));
        games[i]->load(name);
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
    state.counters["ratio_1000_to_100"] = ms[2] / ms[0];
    state.counters["ms_1000_to_4ms_budget"] = ms[2] / 4.0;
}

}  // namespace

BENCHMARK(BM_StressLogicScale)->Iterations(1)->Unit(benchmark::kMillisecond);
