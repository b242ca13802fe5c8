// The farm's upgrades: tiers bought with career coins on the "Farm" scene,
// kept in the profile and applied when a level loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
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
            ASSERT_TRUE(upgrades.buy(u.kind));
            EXPECT_EQ(upgrades.tier(u.kind), tier);
            EXPECT_EQ(game.profile().getInt(u.key), tier);
        }
        EXPECT_FALSE(upgrades.nextPrice(u.kind));
        const int before = game.profile().getInt("PlayerMoney");
        EXPECT_FALSE(upgrades.buy(u.kind)) << "a fourth tier";
        EXPECT_EQ(game.profile().getInt("PlayerMoney"), before);
        game.profile().setInt("PlayerMoney", before + paid);  // the next one starts as rich
    }
}

TEST(FarmUpgrades, ShortCoinsOrABadStoredTierBuyNothing) {
    TestGame game;
    FarmUpgrades upgrades(game.profile());
    game.profile().setInt("PlayerMoney", 249);
    EXPECT_FALSE(upgrades.buy(Upgrade::Well));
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

// The start panel states what a tier really does, every digit of it.
TEST(FarmUpgrades, TheStartPanelLineGivesTheWholeFigure) {
    struct Case {
        int truck, factories;
        const char* line;
    };
    const Case cases[] = {
        {1, 0, "Upgrades: truck x1.25"},
        {2, 0, "Upgrades: truck x1.5"},
        {3, 0, "Upgrades: truck x1.75"},
        {0, 1, "Upgrades: factories x1.15"},
        {1, 2, "Upgrades: truck x1.25, factories x1.3"},
        {0, 3, "Upgrades: factories x1.45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestGame game;
        game.profile().setInt("upgradeTruck", c.truck);
        game.profile().setInt("upgradeFactories", c.factories);
        EXPECT_EQ(FarmUpgrades(game.profile()).summary(game.engine().strings()), c.line);
    }
}

// The upgrades line has a band of the start panel to itself: it once sat on
// the note under the gold and fail times.
TEST(FarmUpgrades, TheStartPanelsUpgradesLineKeepsClearOfItsOtherLines) {
    struct Band {
        std::string name;
        float low, high;
    };
    // A label's lines are centred on its height, each fontSize high.
    auto band = [](const engine::GameObject& o) {
        const auto* label = o.getComponent<engine::TextLabel>();
        const float lines =
            1.0f + static_cast<float>(std::count(label->text.begin(), label->text.end(), '\n'));
        const float half = 0.5f * lines * label->fontSize * o.transform().lossyScale().y;
        const float y = o.transform().position().y;
        return Band{o.name(), y - half, y + half};
    };
    TestGame list;
    for (const std::string& scene : list.engine().scenes().buildList()) {
        if (!scene.starts_with("GameLevel-")) continue;
        SCOPED_TRACE(scene);
        TestGame game;
        game.profile().setInt("upgradeTruck", 1);
        game.profile().setInt("upgradeWell", 2);
        game.load(scene);
        game.frames(6);
        engine::GameObject* panel = game.find("StartPanel");
        engine::GameObject* line = game.find("StartUpgrades");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(line, nullptr);
        const Band mine = band(*line);
        std::vector<engine::GameObject*> labels;
        std::vector<engine::Transform*> open{&panel->transform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            for (engine::Transform* c : t->children()) open.push_back(c);
            engine::GameObject& o = t->gameObject();
            const auto* label = o.getComponent<engine::TextLabel>();
            if (&o == line || !o.activeInHierarchy() || !label || label->text.empty()) continue;
            labels.push_back(&o);
        }
        ASSERT_GT(labels.size(), 4u);
        for (engine::GameObject* o : labels) {
            const Band other = band(*o);
            EXPECT_TRUE(mine.high <= other.low || mine.low >= other.high)
                << other.name << " [" << other.low << ", " << other.high << "] under the line ["
                << mine.low << ", " << mine.high << "]";
        }
    }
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

// The farm's Back goes where the farm was opened from, and its coins lead to
// the shop as the coin labels elsewhere do.
TEST(FarmScene, BackGoesWhereTheFarmWasOpenedFromAndTheCoinsLeadToTheShop) {
    struct Case {
        const char* from;
        const char* tapped;
        const char* leadsTo;
    };
    const Case cases[] = {
        {"Menu", "BtnBack", "Menu"},
        {"Map", "BtnBack", "Map"},
        {"Map", "MoneyUI", "Shop"},
        {"Menu", "MoneyUI", "Shop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.tapped);
        TestGame game;
        game.load(c.from);
        game.frame();
        ASSERT_TRUE(game.engine().scenes().load("Farm"));
        game.frames(2);
        ASSERT_EQ(game.engine().scenes().activeName(), "Farm");
        game.seconds(0.5f);
        game.tapObject(c.tapped);
        game.seconds(1.5f);
        EXPECT_EQ(game.engine().scenes().activeName(), c.leadsTo);
    }
}
