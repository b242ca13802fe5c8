// The farm's upgrades: bought with career coins on the "Farm" scene, kept in
// the profile (one tier 0 to 3 per upgrade) and applied when a level loads.
// Each tier costs more than the one before; every level is meant to be won
// without any of them, they make the gold time easier.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace engine {
class ProfileStore;
class Strings;
}  // namespace engine

namespace game {

enum class Upgrade { Well, Truck, Factories, Patience };

struct UpgradeInfo {
    Upgrade kind;
    const char* key;            // the profile key of its tier
    const char* name;           // as the Farm scene shows it: "Deeper well"
    const char* what;           // one tier's effect: "+1 water"
    std::array<int, 3> prices;  // of tiers 1, 2 and 3
};

// What the bought tiers do to a level.
struct UpgradeEffects {
    int extraWater = 0;       // units a full well holds beyond the level's
    float truckSpeed = 1;     // times the truck's pace
    float factorySpeed = 1;   // times the factories' pace
    float extraPatience = 0;  // seconds added to a starving animal's grace
};

class FarmUpgrades {
public:
    static constexpr int kTiers = 3;
    static const std::array<UpgradeInfo, 4>& all();
    static const UpgradeInfo& info(Upgrade kind);

    explicit FarmUpgrades(engine::ProfileStore& store) : store_(store) {}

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
    // For a level's start panel: "Upgrades: well +2, truck x1.5" (in the
    // player's language) or "" for none.
    std::string summary(const engine::Strings& strings) const;

private:
    engine::ProfileStore& store_;
};

}  // namespace game
