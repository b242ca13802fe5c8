// What proving a level costs on the player's device: the bot plays it at the
// steady player's pace on every seed of the proof, inside the game, as the
// daily farm does before it offers a level. A level must be made and proved
// within 2 seconds on one core: `ofBudget` is the share of those 2 seconds
// one proof takes (below 1 is within it); the daily farm's benchmark makes
// and proves a week of days as the menu does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "bot/level_proof.hpp"
#include "engine/scene_manager.hpp"
#include "game/daily_farm_maker.hpp"
#include "shared/daily_record.hpp"
#include "support/test_game.hpp"

namespace {

constexpr double kBudgetSeconds = 2;

// Seconds of this thread on its core: the budget is one core's time, and on
// a shared machine the wall clock also counts the waits for one.
double coreSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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
        const double start = coreSeconds();
        bot::LevelProof proof(game.engine().registry(), FARM_TEST_ASSET_DIR, "DailyFarm",
                              text.str(), 600);
        proof.run();
        proven = proven && proof.proven();
        seconds += coreSeconds() - start;
    }
    const double each = seconds / static_cast<double>(state.iterations());
    state.counters["seconds"] = each;
    state.counters["ofBudget"] = each / kBudgetSeconds;
    state.counters["proven"] = proven ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_LevelProof)->Arg(6)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

namespace {

// The daily farm as the menu has it made: the day's candidates made and
// proved in turn by the maker on the menu's daily farm object, for a week of
// days from a player who has reached the last career level. Reports the
// slowest day and the mean.
void BM_DailyFarmMadeAndProved(benchmark::State& state) {
    TestGame game;
    game.load("Menu");
    auto* maker = game.component<game::DailyFarmMaker>("DailyFarm");
    const int days = static_cast<int>(state.range(0));
    const int reached = game::DailyRecord::reachedLevel(1000, game.engine().scenes().buildList());
    double worst = 0, total = 0;
    int made = 0;
    for (auto _ : state) {
        for (int d = 0; d < days; ++d) {
            const double start = coreSeconds();
            auto work = maker->startDay(20454 + d, reached);
            while (!work->step()) {
            }
            const double seconds = coreSeconds() - start;
            worst = std::max(worst, seconds);
            total += seconds;
            made += work->sceneText().empty() ? 0 : 1;
        }
    }
    const double runs = static_cast<double>(state.iterations()) * days;
    state.counters["worstSeconds"] = worst;
    state.counters["meanSeconds"] = total / runs;
    state.counters["worstOfBudget"] = worst / kBudgetSeconds;
    state.counters["madeShare"] = made / runs;
}

}  // namespace

BENCHMARK(BM_DailyFarmMadeAndProved)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
