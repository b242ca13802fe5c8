/*
 * Keeps the price table and turns the tiers stored in the profile into prices, level effects and a
 * summary line. Nothing is cached here: each call reads the tiers again, so a purchase shows in
 * the next call to effects or summary.
 */
#include "shared/farm_upgrades.hpp"

#include <cstdio>

#include "engine/profile_store.hpp"
#include "shared/player_profile.hpp"

namespace game {

const std::array<UpgradeInfo, 4>& FarmUpgrades::all() {
    static const std::array<UpgradeInfo, 4> table{{
        {Upgrade::Well, "upgradeWell", "Deeper well", "+1 water", {250, 600, 1200}},
        {Upgrade::Truck, "upgradeTruck", "Faster truck", "+25% speed", {300, 700, 1400}},
        {Upgrade::Factories,
         "upgradeFactories",
         "Faster factories",
         "+15% speed",
         {350, 800, 1600}},
        {Upgrade::Patience,
         "upgradePatience",
         "Patient animals",
         "+3 s before starving",
         {200, 500, 1000}},
    }};
    return table;
}

const UpgradeInfo& FarmUpgrades::info(Upgrade kind) {
    for (const UpgradeInfo& u : all()) {
        if (u.kind == kind) return u;
    }
    // The table has a row for every named kind, so this is reached only by a value outside the
    // enum and keeps the returned reference valid.
    return all().front();
}

int FarmUpgrades::tier(Upgrade kind) const {
    return store_.getIntInRange(info(kind).key, 0, kTiers);
}

std::optional<int> FarmUpgrades::nextPrice(Upgrade kind) const {
    const int t = tier(kind);
    if (t >= kTiers) return std::nullopt;
    // The tier already owned is the index of the next price: a truck at tier 1 gives prices[1],
    // which is 700.
    return info(kind).prices[static_cast<std::size_t>(t)];
}

bool FarmUpgrades::buy(Upgrade kind) {
    const std::optional<int> price = nextPrice(kind);
    PlayerProfile player(store_);
    // The price is tested first because it is empty once all tiers are bought. Leaving here keeps
    // both coins and tier untouched.
    if (!price || player.playerMoney() < *price) return false;
    player.addMoney(-*price);
    store_.setInt(info(kind).key, tier(kind) + 1);
    return true;
}

UpgradeEffects FarmUpgrades::effects() const {
    UpgradeEffects e;
    e.extraWater = tier(Upgrade::Well);
    // Tiers add up rather than compound: truck tier 2 gives 1.5, and factory tier 3 gives about
    // 1.45.
    e.truckSpeed = 1 + 0.25f * static_cast<float>(tier(Upgrade::Truck));
    e.factorySpeed = 1 + 0.15f * static_cast<float>(tier(Upgrade::Factories));
    e.extraPatience = 3.0f * static_cast<float>(tier(Upgrade::Patience));
    return e;
}

std::string FarmUpgrades::summary() const {
    const UpgradeEffects e = effects();
    std::string out;
    auto add = [&out](const std::string& part) {
        // The empty string marks the first part, which gets the heading; later parts get a comma.
        // With no tiers bought nothing is added and the result stays empty.
        out += (out.empty() ? "Upgrades: " : ", ") + part;
    };
    char text[48];
    if (e.extraWater > 0) add("well +" + std::to_string(e.extraWater));
    if (e.truckSpeed > 1) {
        // Two significant digits are kept, so 1.75 is shown as x1.8.
        std::snprintf(text, sizeof text, "truck x%.2g", static_cast<double>(e.truckSpeed));
        add(text);
    }
    if (e.factorySpeed > 1) {
        std::snprintf(text, sizeof text, "factories x%.2g", static_cast<double>(e.factorySpeed));
        add(text);
    }
    if (e.extraPatience > 0)
        add("patience +" + std::to_string(static_cast<int>(e.extraPatience)) + " s");
    return out;
}

}  // namespace game
