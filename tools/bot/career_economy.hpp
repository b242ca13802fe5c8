// The level table's closing sections: how the players do on a farm with
// upgrades against one without, and what a steady player's first wins buy
// (its prizes, level by level, against the upgrades' prices, cheapest first).
#pragma once

#include <string>
#include <vector>

#include "bot_session.hpp"
#include "level_table.hpp"
#include "shared/upgrade_table.hpp"

namespace bot {

// Wins and median clock per player and level, without upgrades and with each
// farm of upgrades the runs played; "" when no run had upgrades.
std::string upgradeResults(const std::vector<LevelFacts>& levels,
                           const std::vector<LevelRun>& runs);

// One purchase of the career: an upgrade's tier, and the level after which a
// steady player's first wins have paid for it and every cheaper one (0: not
// within the career's levels).
struct Purchase {
    std::string upgrade;  // as the --upgrades option names it: "well"
    int tier = 1;
    int price = 0;
    int spentSoFar = 0;
    int affordableAfter = 0;
};

// The coins a steady player has after each level (paid for a level it wins on
// at least half the seeds, and its gold where it reached gold on at least
// half), and the upgrades bought with them cheapest first.
struct Career {
    std::vector<int> coinsAfter;  // per level, in career order
    std::vector<Purchase> purchases;
};
Career steadyCareer(const std::vector<LevelFacts>& levels, const std::vector<LevelRun>& runs,
                    const game::UpgradeTable& upgrades);

// The section of docs/levels.md that shows the career's prizes and when the
// steady player can afford which upgrade.
std::string economySection(const std::vector<LevelFacts>& levels, const std::vector<LevelRun>& runs,
                           const game::UpgradeTable& upgrades);

}  // namespace bot
