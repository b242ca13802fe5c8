// What proving a level costs on the player's device: the bot plays it at the
// steady player's pace on every seed of the proof, inside the game, as the
// daily farm does before it offers a level. A level must be made and proved
// within 2 seconds on one core: `ofBudget` is the share of those 2 seconds
// one proof takes (below 1 is within it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "bot/level_proof.hpp"
#include "support/test_game.hpp"

namespace {

constexpr double kBudgetSeconds = 2;

void BM_LevelProof(benchmark::State& state) {
    char name[32];
    std::snprintf(name, sizeof name, "GameLevel-%02d", static_cast<int>(state.range(0)));
    std::ifstream in(std::string(FARM_TEST_ASSET_DIR) + "/scenes/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    TestGame game;
    double seconds = 0;
    bool proven = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bot::LevelProof proof(game.engine().registry(), FARM_TEST_ASSET_DIR, "DailyFarm",
                              text.str(), 600);
        proof.run();
        proven = proven && proof.proven();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double each = seconds / static_cast<double>(state.iterations());
    state.counters["seconds"] = each;
    state.counters["ofBudget"] = each / kBudgetSeconds;
    state.counters["proven"] = proven ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_LevelProof)->Arg(6)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);
