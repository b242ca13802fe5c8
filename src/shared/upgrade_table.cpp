/*
 * Turns the upgrades JSON text into a checked UpgradeTable and answers questions about prices,
 * storehouse slots and prizes from it. Loading reads the text and hands it to parse, which goes
 * through the upgrade rows, then the storehouse tiers, then the two prize rules, and stops at the
 * first bad value by throwing. A table returned from parse is therefore complete, and the
 * accessors index into it without checking the data again. Row order matters: a row's position is
 * its enum value or tier number, so parse insists on the exact order.
 */
#include "shared/upgrade_table.hpp"

#include <cmath>

#include "engine/scene_loader.hpp"
#include "shared/table_reader.hpp"

namespace game {

namespace {

// A number in the row's field from `min` to `max`.
float number(const TableReader& r, const engine::Value& v, const std::string& field, double min,
             double max) {
    // The kind is tested first because asNumber is read only from a value known to be a number.
    // NaN needs the isfinite test, since it compares false against both bounds and would otherwise
    // pass.
    if (!v.isNumber() || !std::isfinite(v.asNumber()) || v.asNumber() < min || v.asNumber() > max) {
        r.fail(field, "expected a number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", got " + v.kindName());
    }
    return static_cast<float>(v.asNumber());
}

PrizeRule prizeRule(const TableReader& r, const engine::Value& prizes, const char* which) {
    const engine::Value& v = r.need(prizes, which);
    // The nested reader extends the row name, so an error in the win rule is reported under
    // "prizes.win".
    const TableReader inner{r.file, r.row + "." + which};
    if (!v.isObject()) inner.fail("", "expected {\"level1\": coins, \"perLevel\": coins}");
    inner.onlyColumns(v, {"level1", "perLevel"}, "prizes");
    // At most a million coins a level, so a career of them never overflows.
    PrizeRule rule{inner.whole(v, "level1", 0), inner.whole(v, "perLevel", 0)};
    if (rule.level1 > 1000000 || rule.perLevel > 10000)
        inner.fail("level1", "at most 1000000 coins, and 10000 more a level");
    return rule;
}

}  // namespace

// Halving after the cast to float keeps half steps when the count is even. With 5 columns, 8 rows
// and the default pitch, slot 7 is column 2, row 1: x is (2 - 2) * 0.52 = 0 and y is (3.5 - 1) *
// 0.5 = 1.25, so y grows upwards.
engine::Vec2 StorehouseTier::slotAt(int i) const {
    const int column = i % columns, row = i / columns;
    return {(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * pitch.x,
            (static_cast<float>(rows() - 1) / 2 - static_cast<float>(row)) * pitch.y};
}

// Levels count from 1, so the first pays level1 alone. With level1 52 and perLevel 3, level 4
// gives 52 + 9 = 61, rounded down to 60. The product is taken in long long so it cannot overflow
// int before the rounding.
int PrizeRule::forLevel(int number) const {
    const long long coins = level1 + static_cast<long long>(perLevel) * (number - 1);
    return static_cast<int>(coins - coins % 5);
}

UpgradeTable UpgradeTable::parse(const std::string& file, const std::string& text) {
    const engine::Value root = engine::SceneLoader::parse(file, text);
    UpgradeTable table;
    const engine::Value::Array& list = tableRows(file, root, "upgrades");
    if (list.size() != kKinds.size()) {
        TableReader{file, "upgrades"}.fail(
            "", "expected one row for each of well, truck, factories, animals and storehouse");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Value& v = list[i];
        const TableReader r{file, "upgrades[" + std::to_string(i) + "]"};
        r.onlyColumns(v, {"kind", "key", "picture", "prices"}, "upgrades");
        // The position supplies the enum value, so Patience is the row whose kind reads "animals".
        UpgradeRow row{static_cast<Upgrade>(i), r.text(v, "kind"), r.text(v, "key"),
                       r.text(v, "picture")};
        if (row.name != kKinds[i])
            r.fail("kind", std::string("expected \"") + kKinds[i] + "\" in this row");
        const engine::Value& prices = r.need(v, "prices");
        if (!prices.isArray() || prices.asArray().size() != kUpgradeTiers)
            r.fail("prices", "expected the prices of tiers 1, 2 and 3");
        for (std::size_t t = 0; t < kUpgradeTiers; ++t) {
            const engine::Value& p = prices.asArray()[t];
            // Tier 1 is compared with 0, so no upgrade is free, and equal prices are refused: 100,
            // 300, 300 fails at tier 3.
            const int last = t == 0 ? 0 : row.prices[t - 1];
            if (!p.isInteger() || p.asNumber() <= last || p.asNumber() > 1000000) {
                r.fail("prices", "tier " + std::to_string(t + 1) +
                                     ": expected whole coins, more than the tier before and at "
                                     "most 1000000");
            }
            row.prices[t] = static_cast<int>(p.asNumber());
        }
        table.rows_.push_back(std::move(row));
    }

    const engine::Value::Array& tiers = tableRows(file, root, "storehouse");
    if (tiers.size() != kUpgradeTiers + 1)
        TableReader{file, "storehouse"}.fail("", "expected the rows of tiers 0 to 3");
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const engine::Value& v = tiers[i];
        const TableReader r{file, "storehouse[" + std::to_string(i) + "]"};
        r.onlyColumns(v, {"tier", "capacity", "columns", "pitch", "slot"}, "storehouse");
        // The written tier must equal its index, because storehouse() looks a tier up by position.
        if (r.whole(v, "tier", 0) != static_cast<int>(i))
            r.fail("tier", "expected the tiers in order from 0");
        StorehouseTier& tier = table.storehouse_[i];
        tier.capacity = r.whole(v, "capacity", 1);
        if (tier.capacity > 200) r.fail("capacity", "at most 200 space units");
        if (i > 0 && tier.capacity <= table.storehouse_[i - 1].capacity)
            r.fail("capacity", "a tier holds more than the one before");
        tier.columns = r.whole(v, "columns", 1);
        if (tier.columns > tier.capacity) r.fail("columns", "more columns than slots");
        const engine::Value& pitch = r.need(v, "pitch");
        if (!pitch.isArray() || pitch.asArray().size() != 2)
            r.fail("pitch", "expected [across, down] between slots");
        tier.pitch = {number(r, pitch.asArray()[0], "pitch", 0.01, 10),
                      number(r, pitch.asArray()[1], "pitch", 0.01, 10)};
        tier.slot = number(r, r.need(v, "slot"), "slot", 0.01, 10);
    }

    const engine::Value* prizes = root.find("prizes");
    const TableReader r{file, "prizes"};
    if (!prizes || !prizes->isObject()) r.fail("", "expected {\"win\": rule, \"gold\": rule}");
    r.onlyColumns(*prizes, {"win", "gold"}, "prizes");
    table.win_ = prizeRule(r, *prizes, "win");
    table.gold_ = prizeRule(r, *prizes, "gold");
    return table;
}

UpgradeTable UpgradeTable::load(const std::string& assetDir) {
    return parse(kFile, readTableFile(assetDir, kFile, "upgrades"));
}

// Unlike storehouse(), this does not clamp: it relies on parse having filled one row for each
// kind.
const UpgradeRow& UpgradeTable::row(Upgrade kind) const {
    return rows_[static_cast<std::size_t>(kind)];
}

// A tier outside the range gets the nearest one: -1 gives tier 0 and 5 gives tier 3.
const StorehouseTier& UpgradeTable::storehouse(int tier) const {
    return storehouse_[static_cast<std::size_t>(std::clamp(tier, 0, kUpgradeTiers))];
}

const UpgradeTable& upgradeTable(engine::Engine& engine) {
    return keptTable<UpgradeTable>(engine, &UpgradeTable::load);
}

}  // namespace game
