/*
 * Reads, sells and describes the farm's upgrades, with the tiers and coins held in the profile
 * store and the prices in the upgrade table. Everything starts from tier(), which reads the store
 * afresh on each call, so a purchase shows in the next effects() or summary(). buy() does its
 * checks and its writes in one transaction.
 */
#include "shared/farm_upgrades.hpp"

#include <cstdio>

#include "engine/component.hpp"
#include "engine/profile_store.hpp"
#include "engine/strings.hpp"
#include "shared/player_profile.hpp"

namespace game {

FarmUpgrades farmUpgrades(const engine::Component& component) {
    return FarmUpgrades(component.profile(), upgradeTable(component.engine()));
}

int FarmUpgrades::tier(Upgrade kind) const {
    return store_.getIntInRange(info(kind).key, 0, kTiers);
}

std::optional<int> FarmUpgrades::nextPrice(Upgrade kind) const {
    const int t = tier(kind);
    if (t >= kTiers) return std::nullopt;
    // A tier also indexes the price of the one after it: at tier 0 the next price is prices[0].
    // The check above keeps the index below kTiers.
    return info(kind).prices[static_cast<std::size_t>(t)];
}

FarmUpgrades::Buy FarmUpgrades::buy(Upgrade kind, int seenTier) {
    const UpgradeRow& u = info(kind);
    // Stays NotStored when the transaction body gives up early, so an unreadable value is reported
    // that way too.
    Buy result = Buy::NotStored;
    const bool stored = store_.transaction([&] {
        const int now = tier(kind);
        // The amount itself is not needed here; both values are read before isHeld is asked about
        // them.
        store_.count(PlayerProfile::kPlayerMoney);
        // A value that cannot be read is kept as it is: neither coins nor a
        // tier is spent or raised on a guess.
        if (store_.isHeld(u.key) || store_.isHeld(PlayerProfile::kPlayerMoney)) return false;
        // If the player saw tier 1 and another copy of the game has since bought tier 2, going on
        // would charge the price of tier 3, which the player never agreed to.
        if (now != seenTier) {
            result = Buy::Changed;
        } else if (now >= kTiers) {
            result = Buy::AllBought;
        } else if (store_.spendIfEnough(PlayerProfile::kPlayerMoney,
                                        u.prices[static_cast<std::size_t>(now)]) !=
                   engine::ProfileStore::Spend::Spent) {
            result = Buy::NotEnough;
        } else {
            store_.setInt(u.key, now + 1);
            result = Buy::Bought;
        }
        // Refusals also end the transaction normally, having written nothing, so that their own
        // reason reaches the caller instead of NotStored.
        return true;
    });
    return stored ? result : Buy::NotStored;
}

// Tier 0 gives the neutral values: factors of 1 and extras of 0. The well and patience tiers each
// drive two effects; patience at tier 2 adds 6 seconds and makes laying 2.2 times as fast.
UpgradeEffects FarmUpgrades::effects() const {
    UpgradeEffects e;
    e.extraWater = tier(Upgrade::Well);
    e.grassRichness = 1 + 0.5f * static_cast<float>(tier(Upgrade::Well));
    e.truckSpeed = 1 + 0.4f * static_cast<float>(tier(Upgrade::Truck));
    e.factorySpeed = 1 + 0.5f * static_cast<float>(tier(Upgrade::Factories));
    e.extraPatience = 3.0f * static_cast<float>(tier(Upgrade::Patience));
    e.layingSpeed = 1 + 0.6f * static_cast<float>(tier(Upgrade::Patience));
    e.storehouseTier = tier(Upgrade::Storehouse);
    e.storehouse = table_.storehouse(e.storehouseTier);
    return e;
}

std::string FarmUpgrades::summary(const engine::Strings& strings) const {
    const UpgradeEffects e = effects();
    std::string list;
    auto add = [&list, &strings](const std::string& part) {
        list += (list.empty() ? "" : strings.text("start.upgrades.separator")) + part;
    };
    // The whole figure a tier gives, 1.25 not 1.2, without trailing zeros.
    auto factor = [](float x) {
        char text[16];
        // Two decimals always leave a point in the text, so stripping zeros stops there at the
        // latest: 1.80 becomes 1.8, and 2.00 becomes 2 once the bare point is dropped too.
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
        std::string out = text;
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
        return out;
    };
    if (e.extraWater > 0)
        add(strings.format("start.upgrades.well", {{"n", std::to_string(e.extraWater)}}));
    if (e.truckSpeed > 1)
        add(strings.format("start.upgrades.truck", {{"x", factor(e.truckSpeed)}}));
    if (e.factorySpeed > 1)
        add(strings.format("start.upgrades.factories", {{"x", factor(e.factorySpeed)}}));
    if (e.extraPatience > 0) {
        add(strings.format("start.upgrades.patience",
                           {{"n", std::to_string(static_cast<int>(e.extraPatience))}}));
    }
    if (e.storehouseTier > 0) {
        add(strings.format("start.upgrades.storehouse",
                           {{"n", std::to_string(e.storehouse.capacity)}}));
    }
    return list.empty() ? "" : strings.format("start.upgrades", {{"list", list}});
}

}  // namespace game
