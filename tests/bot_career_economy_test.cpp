// What a steady player's first wins buy: its coins level by level, from the
// levels it wins on at least half the seeds (and gold where it reached gold
// on at least half), against the upgrades bought cheapest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career_economy.hpp"

namespace {

// An upgrades table whose tiers cost `prices` for every upgrade.
game::UpgradeTable tableWithPrices(int a, int b, int c) {
    std::string rows;
    for (const char* kind : game::UpgradeTable::kKinds) {
        rows += std::string(rows.empty() ? "" : ",") + R"({"kind": ")" + kind +
                R"(", "key": "k", "picture": "p", "prices": [)" + std::to_string(a) + ", " +
                std::to_string(b) + ", " + std::to_string(c) + "]}";
    }
    std::string tiers;
    for (int t = 0; t < 4; ++t) {
        tiers += std::string(t ? "," : "") + R"({"tier": )" + std::to_string(t) +
                 R"(, "capacity": )" + std::to_string(40 + t) +
                 R"(, "columns": 5, "pitch": [0.5, 0.5], "slot": 0.4})";
    }
    return game::UpgradeTable::parse(
        "upgrades.json", R"({"upgrades": [)" + rows + R"(], "storehouse": [)" + tiers +
                             R"(], "prizes": {"win": {"level1": 100, "perLevel": 0},
                                "gold": {"level1": 50, "perLevel": 0}}})");
}

bot::LevelRun steadyRun(const std::string& scene, std::uint64_t seed, bool won, int clock) {
    bot::LevelRun r;
    r.scene = scene;
    r.seed = seed;
    r.player = bot::kSteady.name;
    r.score.finished = true;
    r.score.won = won;
    r.score.finishClock = clock;
    return r;
}

}  // namespace

TEST(CareerEconomy, TheSteadyPlayersFirstWinsPayForTheUpgradesCheapestFirst) {
    std::vector<bot::LevelFacts> levels;
    for (int n = 1; n <= 4; ++n) {
        bot::LevelFacts f;
        f.scene = "GameLevel-0" + std::to_string(n);
        f.goldTime = 60;
        f.failTime = 120;
        f.prize = 100 * n;
        f.goldPrize = 1000;
        levels.push_back(f);
    }
    std::vector<bot::LevelRun> runs = {
        // Level 1: won on both seeds, gold on one of two: the prize, and the gold too.
        steadyRun("GameLevel-01", 1, true, 50), steadyRun("GameLevel-01", 2, true, 90),
        // Level 2: won on one seed of three: nothing.
        steadyRun("GameLevel-02", 1, true, 90), steadyRun("GameLevel-02", 2, false, 121),
        steadyRun("GameLevel-02", 3, false, 121),
        // Level 3: won late (after the fail time) is no win.
        steadyRun("GameLevel-03", 1, true, 130),
        // Level 4: won, no gold.
        steadyRun("GameLevel-04", 1, true, 100)};
    // Another player's wins pay the steady player nothing.
    bot::LevelRun full = steadyRun("GameLevel-03", 1, true, 30);
    full.player = bot::kFullSpeed.name;
    runs.push_back(full);

    const bot::Career career = bot::steadyCareer(levels, runs, tableWithPrices(100, 300, 900));
    EXPECT_EQ(career.coinsAfter, (std::vector<int>{1100, 1100, 1100, 1500}));
    ASSERT_EQ(career.purchases.size(), 15u);
    // Five tier-1 buys of 100 (500 in all) after level 1, the tier-2 ones of
    // 300 as the coins reach them; no tier 3.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(career.purchases[i].tier, 1);
        EXPECT_EQ(career.purchases[i].affordableAfter, 1) << i;
    }
    EXPECT_EQ(career.purchases[5].spentSoFar, 800);
    EXPECT_EQ(career.purchases[5].affordableAfter, 1);
    EXPECT_EQ(career.purchases[6].spentSoFar, 1100);
    EXPECT_EQ(career.purchases[6].affordableAfter, 1);
    EXPECT_EQ(career.purchases[7].spentSoFar, 1400);
    EXPECT_EQ(career.purchases[7].affordableAfter, 4);
    EXPECT_EQ(career.purchases[8].affordableAfter, 0) << "1700 is more than the career pays";
    EXPECT_EQ(career.purchases.back().tier, 3);
    EXPECT_EQ(career.purchases.back().spentSoFar, 5 * (100 + 300 + 900));
}
