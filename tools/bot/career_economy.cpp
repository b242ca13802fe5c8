/*
 * Turns the scored runs into two Markdown sections: how each player fares on each farm of upgrades
 * against a farm without, and how far a steady player's prizes go toward the upgrades' prices.
 * Both rest on one tally, which picks the runs of a level, player and farm and counts wins, gold
 * and clocks. The second section first simulates the career, adding up prizes level by level
 * against a price-sorted shopping list, then prints that result as a table and a summary. Levels
 * must come in career order, because coins carry over from one to the next.
 */
#include "career_economy.hpp"

#include <algorithm>
#include <map>
#include <sstream>

namespace bot {

namespace {

// The order matches the table's Bot, Steady and Casual columns, and the same index picks a
// player's totals.
const char* kPlayers[3] = {kFullSpeed.name, kSteady.name, kCasual.name};

// Pads the seconds by hand: 125 gives "2:05".
std::string clock(int seconds) {
    std::ostringstream out;
    out << seconds / 60 << ':' << (seconds % 60 < 10 ? "0" : "") << seconds % 60;
    return out.str();
}

struct Tally {
    int runs = 0, won = 0, gold = 0;
    std::vector<int> clocks;  // every run's, won or lost
    int median() const {
        if (clocks.empty()) return 0;
        std::vector<int> sorted = clocks;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        // An even count takes the mean of the two middle clocks in whole seconds: 90, 100, 131 and
        // 140 give 231 / 2 = 115.
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    // Gold counts only on a run already won in time, so gold never exceeds won. The clock goes in
    // as the run ended, whereas the level table puts a lost run in at the fail time.
    void add(const LevelRun& r, const LevelFacts& f) {
        const bool ok = wonInTime(r, f);
        ++runs;
        won += ok;
        gold += ok && r.score.finishClock <= f.goldTime;
        clocks.push_back(r.score.finishClock);
    }
};

// Each player's runs of a level on one farm ("" for no upgrades).
Tally tallyOf(const LevelFacts& f, const std::vector<LevelRun>& runs, const char* player,
              const std::string& farm) {
    Tally t;
    for (const LevelRun& r : runs) {
        // The farm is matched by its upgrades' text, so the same upgrades must always be written
        // the same way to land in one tally.
        if (r.scene == f.scene && r.player == player && r.upgrades.text() == farm) t.add(r, f);
    }
    return t;
}

std::string cell(const Tally& t) {
    if (t.runs == 0) return "not run";
    return std::to_string(t.won) + "/" + std::to_string(t.runs) + " " + clock(t.median());
}

}  // namespace

std::string upgradeResults(const std::vector<LevelFacts>& levels,
                           const std::vector<LevelRun>& runs) {
    // Each distinct farm once, in the order the runs first show it. With none, the loop below
    // writes nothing and the result is "".
    std::vector<std::string> farms;
    for (const LevelRun& r : runs) {
        const std::string farm = r.upgrades.text();
        if (!farm.empty() && std::find(farms.begin(), farms.end(), farm) == farms.end())
            farms.push_back(farm);
    }
    std::ostringstream out;
    for (const std::string& farm : farms) {
        out << "\n## With upgrades: " << farm << "\n\n"
            << "The same players on the same seeds on a farm with these upgrades "
               "(`farmstead-bot play --upgrades "
            << farm
            << "`). Each cell is the runs won before the fail time and the median clock of all "
               "runs, lost ones at the clock they ended, without upgrades, then with them.\n\n"
               "| Level | Bot | Steady | Casual |\n|---|---|---|---|\n";
        // First index: 0 without upgrades, 1 with them; second: the player. Declared inside the
        // loop so that each farm starts from zero.
        Tally total[2][3];
        for (const LevelFacts& f : levels) {
            out << "| " << f.scene;
            for (int p = 0; p < 3; ++p) {
                const Tally plain = tallyOf(f, runs, kPlayers[p], "");
                const Tally upgraded = tallyOf(f, runs, kPlayers[p], farm);
                for (int side = 0; side < 2; ++side) {
                    const Tally& t = side == 0 ? plain : upgraded;
                    Tally& sum = total[side][p];
                    sum.runs += t.runs;
                    sum.won += t.won;
                    // The clocks themselves are pooled, so the closing line gives the median over
                    // all runs, not a median of the levels' medians.
                    sum.clocks.insert(sum.clocks.end(), t.clocks.begin(), t.clocks.end());
                }
                out << " | " << cell(plain) << " → " << cell(upgraded);
            }
            out << " |\n";
        }
        out << "\nAll levels:";
        for (int p = 0; p < 3; ++p) {
            const Tally& a = total[0][p];
            const Tally& b = total[1][p];
            out << (p ? ";" : "") << " " << kPlayers[p] << " wins " << a.won << " of " << a.runs
                << " without, " << b.won << " of " << b.runs << " with (median " << a.median()
                << " s → " << b.median() << " s";
            // A zero median, as when nothing was run, would divide by zero. Adding half the
            // divisor rounds to the nearest percent: 200 s to 170 s is (3000 + 100) / 200 = 15,
            // shown as "-15%".
            if (a.median() > 0) {
                out << ", " << (b.median() <= a.median() ? "-" : "+")
                    << (std::abs(a.median() - b.median()) * 100 + a.median() / 2) / a.median()
                    << "%";
            }
            out << ")";
        }
        out << ".\n";
    }
    return out.str();
}

Career steadyCareer(const std::vector<LevelFacts>& levels, const std::vector<LevelRun>& runs,
                    const game::UpgradeTable& upgrades) {
    Career career;
    // Every tier of every upgrade, cheapest first (an upgrade's tiers rise in
    // price, so its tiers stay in order).
    for (const game::UpgradeRow& row : upgrades.rows()) {
        for (int t = 0; t < game::kUpgradeTiers; ++t)
            career.purchases.push_back({row.name, t + 1, row.prices[static_cast<std::size_t>(t)]});
    }
    // Stable, so equal prices keep the order of the upgrade table.
    std::stable_sort(career.purchases.begin(), career.purchases.end(),
                     [](const Purchase& a, const Purchase& b) { return a.price < b.price; });
    int spent = 0;
    // A running total, which needs the sorted order: prices 100, 150 and 300 give 100, 250 and
    // 550.
    for (Purchase& p : career.purchases) p.spentSoFar = spent += p.price;

    long long coins = 0;
    std::size_t next = 0;
    for (const LevelFacts& f : levels) {
        const Tally t = tallyOf(f, runs, kSteady.name, "");
        // Half is enough: 5 wins of 10 pay, 4 do not. Without the check on runs, a level nobody
        // played would pay too, since 0 >= 0.
        if (t.runs > 0 && t.won * 2 >= t.runs) coins += f.prize;
        if (t.runs > 0 && t.gold * 2 >= t.runs) coins += f.goldPrize;
        career.coinsAfter.push_back(static_cast<int>(coins));
        // Coins are everything earned so far, never reduced by a purchase, so they compare
        // directly with the running total. One level can cover several purchases: with totals 100,
        // 250 and 550, going from 90 to 260 coins marks the first two.
        while (next < career.purchases.size() && career.purchases[next].spentSoFar <= coins)
            career.purchases[next++].affordableAfter = levelNumber(f.scene);
    }
    return career;
}

std::string economySection(const std::vector<LevelFacts>& levels, const std::vector<LevelRun>& runs,
                           const game::UpgradeTable& upgrades) {
    const Career career = steadyCareer(levels, runs, upgrades);
    const game::PrizeRule& win = upgrades.winPrize();
    const game::PrizeRule& gold = upgrades.goldPrize();
    std::ostringstream out;
    out << "\n## What the prizes buy\n\n"
           "A won level pays its prize into the career coins, and more when it was won within "
           "the gold time. The prizes rise with the level by the rule in "
           "`assets/upgrades.json`, beside the upgrades' prices: level n pays "
        << win.level1 << " + " << win.perLevel << " × (n − 1) coins for a win and " << gold.level1
        << " + " << gold.perLevel
        << " × (n − 1) for gold, each rounded down to a multiple of 5; "
           "the level writer (`build/farmstead-levels write`) writes them into every level. Below, a steady player "
           "plays the career once, paid for each level it wins on at least half the seeds (and "
           "its gold where it reached gold on at least half), and buys the upgrades cheapest "
           "first.\n\n| Upgrade | Tier | Price | Spent so far | Affordable after |\n"
           "|---|---|---|---|---|\n";
    int tierOneAfter = 0, allAfter = 0;
    bool tierOneAll = true;
    for (const Purchase& p : career.purchases) {
        out << "| " << p.upgrade << " | " << p.tier << " | " << p.price << " | " << p.spentSoFar
            << " | "
            << (p.affordableAfter ? "level " + std::to_string(p.affordableAfter)
                                  : std::string("not yet"))
            << " |\n";
        if (p.tier == 1) {
            // One first tier never reached makes the whole answer "not yet"; otherwise the latest
            // of their levels counts.
            tierOneAll = tierOneAll && p.affordableAfter > 0;
            tierOneAfter = std::max(tierOneAfter, p.affordableAfter);
        }
        // Overwritten on each pass, so it ends as the level of the last, dearest purchase, whose
        // running total covers the whole list; 0 means it was never reached.
        allAfter = p.affordableAfter;
    }
    // Calling back() on an empty vector is undefined, so no levels or no upgrades count as 0.
    const int coins = career.coinsAfter.empty() ? 0 : career.coinsAfter.back();
    const int total = career.purchases.empty() ? 0 : career.purchases.back().spentSoFar;
    out << "\nEvery upgrade's first tier: "
        << (tierOneAll ? "after level " + std::to_string(tierOneAfter) : std::string("not yet"))
        << "; everything: "
        << (allAfter ? "after level " + std::to_string(allAfter)
                     : "not within these " + std::to_string(levels.size()) + " levels")
        << ". The steady player's first wins pay " << coins << " coins in all; everything costs "
        << total << ".\n";
    return out.str();
}

}  // namespace bot
