// The upgrades table, read from assets/upgrades.json: what each tier of every
// farm upgrade costs, and its picture on the Farm page; how the storehouse of
// each tier is laid out (its room and its grid of slots); and the rule the
// level writer prices the career's prizes by, so that prices and prizes are
// set side by side.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

enum class Upgrade { Well, Truck, Factories, Patience, Storehouse };

inline constexpr int kUpgradeTiers = 3;

struct UpgradeRow {
    Upgrade kind;
    std::string name;     // the row's "kind", as the bot's --upgrades names it: "well"
    std::string key;      // the profile key of its bought tier: "upgradeWell"
    std::string picture;  // its picture on the Farm page
    std::array<int, kUpgradeTiers> prices{};  // of tiers 1 to 3, each dearer than the last
};

// The storehouse of one tier: its room in space units, one slot a unit, in a
// grid of `columns` slots a row, `pitch` apart, each slot `slot` wide.
struct StorehouseTier {
    int capacity = 40;
    int columns = 5;
    engine::Vec2 pitch{0.52f, 0.5f};
    float slot = 0.46f;
    // The rows the capacity takes.
    int rows() const { return (capacity + columns - 1) / columns; }
    // Slot i's centre, from the middle of the grid, filled row by row from the top left.
    engine::Vec2 slotAt(int i) const;
};

// A level's prize, coins: `level1` for the first level and `perLevel` more
// for each one after, rounded down to a multiple of 5.
struct PrizeRule {
    int level1 = 0;
    int perLevel = 0;
    int forLevel(int number) const;
};

class UpgradeTable {
public:
    static constexpr const char* kFile = "upgrades.json";
    // The kinds the game knows, in the order the Farm page and the bot list them.
    static constexpr std::array<const char*, 5> kKinds{"well", "truck", "factories", "animals",
                                                       "storehouse"};

    // A bad row throws SceneError naming the file, the row and the column.
    static UpgradeTable parse(const std::string& file, const std::string& text);
    static UpgradeTable load(const std::string& assetDir);

    // Every upgrade, in kKinds' order.
    const std::vector<UpgradeRow>& rows() const { return rows_; }
    const UpgradeRow& row(Upgrade kind) const;
    // Tier 0 is the storehouse every farm starts with.
    const StorehouseTier& storehouse(int tier) const;
    const PrizeRule& winPrize() const { return win_; }
    const PrizeRule& goldPrize() const { return gold_; }

private:
    std::vector<UpgradeRow> rows_;
    std::array<StorehouseTier, kUpgradeTiers + 1> storehouse_{};
    PrizeRule win_, gold_;
};

// The running game's table, read once a scene and kept with its state (as
// the products table is).
const UpgradeTable& upgradeTable(engine::Engine& engine);

}  // namespace game
