// What making a day's level costs on the device, before the bot proves it:
// the daily farm made from nothing (the career, the tables and the templates
// read, as on the first tap of the day) and again on a farm already made,
// against the level writer writing one shipped career level (its last) on the
// same writer. Rounds alternate over 30 days; prints the milliseconds of each,
// their ratio and the cold day's share of the 2 s a day's making and proving
// may take.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.hpp"
#include "level/daily_farm.hpp"
#include "level/level_json.hpp"
#include "level/level_writer.hpp"

namespace {

constexpr int kDays = 30;

void BM_DailyLevel(benchmark::State& state) {
    const std::string assets = FARM_TEST_ASSET_DIR;
    const game::DailyFarm warm(assets);
    const game::LevelWriter writer(assets);
    const game::LevelJson career = game::readLevelJson(assets + "/career.json");
    const game::LevelJson& last = career.at("levels").back();
    const game::LevelJson& region =
        game::LevelWriter::regionOf(career, last.at("number").get<int>());
    std::vector<double> cold, made, shipped;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int d = 1; d <= kDays; ++d) {
            const game::CalendarDate date{2027, 6, d};
            cold.push_back(bench::secondsOf([&] {
                bytes +=
                    game::DailyFarm(assets).make(date, 0, warm.careerLength()).sceneText.size();
            }));
            made.push_back(bench::secondsOf(
                [&] { bytes += warm.make(date, 0, warm.careerLength()).sceneText.size(); }));
            shipped.push_back(
                bench::secondsOf([&] { bytes += writer.levelText(last, region).size(); }));
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["ms_day_from_nothing"] = bench::median(cold) * 1000;
    state.counters["ms_day_made_farm"] = bench::median(made) * 1000;
    state.counters["ms_career_level"] = bench::median(shipped) * 1000;
    state.counters["ratio_day_to_career_level"] = bench::median(made) / bench::median(shipped);
    state.counters["share_of_2s_from_nothing"] = bench::median(cold) / 2.0;
}

}  // namespace

BENCHMARK(BM_DailyLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
