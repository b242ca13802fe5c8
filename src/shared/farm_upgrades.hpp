// The farm's upgrades: bought with career coins on the "Farm" scene, kept in
// the profile (one tier 0 to 3 per upgrade) and applied when a level loads.
// Each tier costs more than the one before (the prices are the upgrades
// table's); every level is meant to be won without any of them, they make
// the gold time easier.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/upgrade_table.hpp"

namespace engine {
class Component;
class ProfileStore;
class Strings;
}  // namespace engine

namespace game {

// What the bought tiers do to a level.
struct UpgradeEffects {
    int extraWater = 0;         // units a full well holds beyond the level's
    float grassRichness = 1;    // times the meals a planted patch holds
    float truckSpeed = 1;       // times the truck's pace
    float factorySpeed = 1;     // times the factories' pace
    float extraPatience = 0;    // seconds added to a starving animal's grace
    float layingSpeed = 1;      // times the pace of an animal's laying after a meal
    StorehouseTier storehouse;  // the storehouse's room and its slots
    int storehouseTier = 0;
};

class FarmUpgrades {
public:
    static constexpr int kTiers = kUpgradeTiers;

    FarmUpgrades(engine::ProfileStore& store, const UpgradeTable& table)
        : store_(store), table_(table) {}

    // Every upgrade, in the Farm page's order.
    const std::vector<UpgradeRow>& all() const { return table_.rows(); }
    const UpgradeRow& info(Upgrade kind) const { return table_.row(kind); }

    // The bought tier, 0 to 3; a stored value outside that is reported and reads as 0.
    int tier(Upgrade kind) const;
    // The price of the next tier, nothing when all are bought.
    std::optional<int> nextPrice(Upgrade kind) const;
    enum class Buy {
        Bought,     // the coins were taken and the tier raised, both stored
        Changed,    // the stored tier is no longer the one the player saw
        AllBought,  // no tier is left
        NotEnough,  // the stored coins do not cover the price
        NotStored,  // the write failed and nothing changed, or a value is unreadable
    };
    // One transaction on what is stored now: when the stored tier is still
    // `seenTier`, takes that tier's price from the career coins and raises the
    // tier by one; anything else changes nothing. So a buy is paid once, for
    // one tier, even with another copy of the game buying meanwhile.
    Buy buy(Upgrade kind, int seenTier);

    UpgradeEffects effects() const;
    // For a level's start panel: "Upgrades: well +2, truck x1.5, storehouse 54"
    // (in the player's language) or "" for none.
    std::string summary(const engine::Strings& strings) const;

private:
    engine::ProfileStore& store_;
    const UpgradeTable& table_;
};

// The farm's upgrades as the running game's profile and upgrades table have them.
FarmUpgrades farmUpgrades(const engine::Component& component);

}  // namespace game
