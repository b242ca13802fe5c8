// The farm's upgrades: tiers bought with career coins on the "Farm" scene,
// kept in the profile and applied when a level loads.
#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "engine/text_label.hpp"
#include "field/pet_manager.hpp"
#include "field/well_controller.hpp"
#include "shared/farm_upgrades.hpp"
#include "support/test_game.hpp"

using game::FarmUpgrades;
using game::Upgrade;

TEST(FarmUpgrades, TiersCostMoreEachTimeAndStopAtThree) {
    TestGame game;
    game.profile().setInt("PlayerMoney", 10000);
    FarmUpgrades upgrades(game.profile());
    for (const game::UpgradeInfo& u : FarmUpgrades::all()) {
        SCOPED_TRACE(u.key);
        int paid = 0, last = 0;
        for (int tier = 1; tier <= FarmUpgrades::kTiers; ++tier) {
            const auto price = upgrades.nextPrice(u.kind);
            ASSERT_TRUE(price);
            EXPECT_GT(*price, last);
            last = *price;
            paid += *price;
            ASSERT_EQ(upgrades.buy(u.kind, tier - 1), FarmUpgrades::Buy::Bought);
            EXPECT_EQ(upgrades.tier(u.kind), tier);
            EXPECT_EQ(game.profile().getInt(u.key), tier);
        }
        EXPECT_FALSE(upgrades.nextPrice(u.kind));
        const int before = game.profile().getInt("PlayerMoney");
        EXPECT_EQ(upgrades.buy(u.kind, 3), FarmUpgrades::Buy::AllBought) << "a fourth tier";
        EXPECT_EQ(game.profile().getInt("PlayerMoney"), before);
        game.profile().setInt("PlayerMoney", before + paid);  // the next one starts as rich
    }
}

TEST(FarmUpgrades, ShortCoinsOrABadStoredTierBuyNothing) {
    TestGame game;
    FarmUpgrades upgrades(game.profile());
    game.profile().setInt("PlayerMoney", 249);
    EXPECT_EQ(upgrades.buy(Upgrade::Well, 0), FarmUpgrades::Buy::NotEnough);
    EXPECT_EQ(upgrades.tier(Upgrade::Well), 0);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 249);
    // A tier the profile cannot hold reads as none bought, and does nothing.
    for (int bad : {-1, 4, 1000000}) {
        game.profile().setInt("upgradeTruck", bad);
        EXPECT_EQ(upgrades.tier(Upgrade::Truck), 0) << bad;
        EXPECT_FLOAT_EQ(upgrades.effects().truckSpeed, 1) << bad;
    }
}

// Bought tiers change the level as it loads, and its start panel says so.
TEST(FarmUpgrades, ALevelLoadsWithTheBoughtTiersAndItsStartPanelShowsThem) {
    TestGame plain;
    plain.load("GameLevel-04");
    plain.frame();
    EXPECT_EQ(plain.find("StartUpgrades"), nullptr);
    const float plainWater = plain.component<game::WellController>("Well")->currentCapacity;
    const float plainGrace = plain.component<game::PetManager>("Chicken-1")->starvingGrace;

    TestGame game;
    game.profile().setInt("upgradeWell", 2);
    game.profile().setInt("upgradePatience", 1);
    game.load("GameLevel-04");
    game.frame();
    EXPECT_FLOAT_EQ(game.component<game::WellController>("Well")->currentCapacity, plainWater + 2);
    EXPECT_FLOAT_EQ(game.component<game::PetManager>("Chicken-1")->starvingGrace, plainGrace + 3);
    engine::GameObject* line = game.find("StartUpgrades");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getComponent<engine::TextLabel>()->text, "Upgrades: well +2, patience +3 s");
}

TEST(FarmScene, ABuyTapTakesTheCoinsAndShowsTheNextTier) {
    TestGame game;
    game.profile().setInt("PlayerMoney", 400);
    game.load("Farm");
    game.frame();
    auto text = [&game](const char* row, const char* part) {
        for (engine::Transform* c : game.find(row)->transform().children()) {
            if (c->gameObject().name() == part)
                return c->gameObject().getComponent<engine::TextLabel>()->text;
        }
        return std::string("missing");
    };
    EXPECT_EQ(text("Row-upgradeWell", "Price"), "250");
    EXPECT_EQ(text("Row-upgradeWell", "Tier"), "Tier 0 of 3");
    const engine::Vec3 buy = game.find("Row-upgradeWell")->transform().position();
    game.tapAt(4.6f, buy.y);
    game.seconds(0.5f);
    EXPECT_EQ(game.profile().getInt("upgradeWell"), 1);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 150);
    EXPECT_EQ(text("Row-upgradeWell", "Tier"), "Tier 1 of 3");
    EXPECT_EQ(text("Row-upgradeWell", "Price"), "600");
    // 150 coins do not cover the next tier: nothing changes.
    game.seconds(1);
    game.tapAt(4.6f, buy.y);
    game.seconds(0.5f);
    EXPECT_EQ(game.profile().getInt("upgradeWell"), 1);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 150);
    int bought = 0, refused = 0;
    for (const auto& s : game.engine().audio().played()) {
        bought += s.clip == "sfx_buy";
        refused += s.clip == "sfx_not_possible";
    }
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(refused, 1);
}
