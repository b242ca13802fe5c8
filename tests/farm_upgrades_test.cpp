// The farm's upgrades: tiers bought with career coins on the "Farm" scene,
// kept in the profile and applied when a level loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_error.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "field/grass_controller.hpp"
#include "field/pet_manager.hpp"
#include "field/well_controller.hpp"
#include "goods/hunger_controller.hpp"
#include "shared/farm_upgrades.hpp"
#include "support/test_game.hpp"

using game::FarmUpgrades;
using game::Upgrade;

namespace {
FarmUpgrades upgradesOf(TestGame& game) {
    return FarmUpgrades(game.profile(), game::upgradeTable(game.engine()));
}
}  // namespace

TEST(FarmUpgrades, TiersCostMoreEachTimeAndStopAtThree) {
    TestGame game;
    game.profile().setInt("PlayerMoney", 10000);
    FarmUpgrades upgrades = upgradesOf(game);
    for (const game::UpgradeRow& u : upgrades.all()) {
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
    FarmUpgrades upgrades = upgradesOf(game);
    game.profile().setInt("PlayerMoney", 299);
    EXPECT_EQ(upgrades.buy(Upgrade::Well, 0), FarmUpgrades::Buy::NotEnough);
    EXPECT_EQ(upgrades.tier(Upgrade::Well), 0);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 299);
    // A tier the profile cannot hold reads as none bought, and does nothing.
    for (int bad : {-1, 4, 1000000}) {
        game.profile().setInt("upgradeTruck", bad);
        EXPECT_EQ(upgrades.tier(Upgrade::Truck), 0) << bad;
        EXPECT_FLOAT_EQ(upgrades.effects().truckSpeed, 1) << bad;
    }
}

// Bought tiers change the level as it loads, and its start panel says so.
TEST(FarmUpgrades, ALevelLoadsWithTheBoughtTiersAndItsStartPanelShowsThem) {
    // A second game with an untouched profile gives the baseline, so the checks below compare
    // differences and do not depend on the level's own figures.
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
    // Only the bought upgrades are listed, with the same +2 and +3 measured above.
    EXPECT_EQ(line->getComponent<engine::TextLabel>()->text, "Upgrades: well +2, patience +3 s");
}

// A deeper well waters richer grass: one tap plants a patch that feeds more
// meals (each meal eats 40), so a player plants less often.
TEST(FarmUpgrades, ADeeperWellPlantsGrassThatFeedsMoreMealsATap) {
    struct Case {
        int tier;
        float health;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 150}, Case{3, 250}}) {
        SCOPED_TRACE(c.tier);
        TestGame game;
        game.profile().setInt("upgradeWell", c.tier);
        game.load("GameLevel-01");
        game.startLevel();
        game.seconds(0.5f);
        ASSERT_EQ(game.find("Grass"), nullptr);
        game.tapAt(2.5f, -1.5f);
        game.frame();
        engine::GameObject* patch = game.find("Grass");
        ASSERT_NE(patch, nullptr) << "nothing planted";
        EXPECT_FLOAT_EQ(patch->getComponent<game::GrassController>()->health, c.health);
    }
}

// The start panel states what a tier really does, every digit of it.
TEST(FarmUpgrades, TheStartPanelLineGivesTheWholeFigure) {
    struct Case {
        int truck, factories;
        const char* line;
    };
    const Case cases[] = {
        {1, 0, "Upgrades: truck x1.4"},
        {2, 0, "Upgrades: truck x1.8"},
        {3, 0, "Upgrades: truck x2.2"},
        {0, 1, "Upgrades: factories x1.5"},
        {1, 2, "Upgrades: truck x1.4, factories x2"},
        {0, 3, "Upgrades: factories x2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestGame game;
        game.profile().setInt("upgradeTruck", c.truck);
        game.profile().setInt("upgradeFactories", c.factories);
        EXPECT_EQ(upgradesOf(game).summary(game.engine().strings()), c.line);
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
    EXPECT_EQ(text("Row-upgradeWell", "Price"), "300");
    EXPECT_EQ(text("Row-upgradeWell", "Tier"), "Tier 0 of 3");
    const engine::Vec3 buy = game.find("Row-upgradeWell")->transform().position();
    game.tapAt(4.6f, buy.y);
    game.seconds(0.5f);
    EXPECT_EQ(game.profile().getInt("upgradeWell"), 1);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 100);
    EXPECT_EQ(text("Row-upgradeWell", "Tier"), "Tier 1 of 3");
    EXPECT_EQ(text("Row-upgradeWell", "Price"), "1350");
    // 100 coins do not cover the next tier: nothing changes.
    game.seconds(1);
    game.tapAt(4.6f, buy.y);
    game.seconds(0.5f);
    EXPECT_EQ(game.profile().getInt("upgradeWell"), 1);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 100);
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

namespace {

std::string rowText(TestGame& game, const char* row, const char* part) {
    for (engine::Transform* c : game.find(row)->transform().children()) {
        if (c->gameObject().name() == part)
            return c->gameObject().getComponent<engine::TextLabel>()->text;
    }
    return "missing";
}

engine::GameObject* rowPart(TestGame& game, const std::string& row, const char* part) {
    for (engine::Transform* c : game.find(row)->transform().children()) {
        if (c->gameObject().name() == part) return &c->gameObject();
    }
    return nullptr;
}

void tapBuy(TestGame& game, const char* row) {
    game.tapAt(4.6f, game.find(row)->transform().position().y);
}

int playedCount(TestGame& game, const std::string& clip) {
    int n = 0;
    for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
    return n;
}

}  // namespace

// A double tap on Buy is one purchase: the second tap of it is not taken.
TEST(FarmScene, ADoubleTapOnBuyBuysOneTier) {
    TestGame game;
    game.profile().setInt("PlayerMoney", 2000);
    game.load("Farm");
    game.frame();
    tapBuy(game, "Row-upgradeWell");
    game.seconds(0.15f);
    tapBuy(game, "Row-upgradeWell");
    game.seconds(1);
    EXPECT_EQ(game.profile().getInt("upgradeWell"), 1);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 1700);
    // Taps spaced as a player buying twice are both taken.
    tapBuy(game, "Row-upgradeWell");
    game.seconds(1);
    EXPECT_EQ(game.profile().getInt("upgradeWell"), 2);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 350);
}

// A price the coins do not cover is dimmed, button and number; a tap on it
// is answered with the not-possible sound and a pulse of the coins.
TEST(FarmScene, PricesTheCoinsDoNotCoverAreDimmedAndATapOnOneIsAnswered) {
    TestGame game;
    game.profile().setInt("PlayerMoney", 360);
    game.load("Farm");
    game.frame();
    auto dimmed = [&game](const game::UpgradeRow& u) {
        const std::string row = std::string("Row-") + u.key;
        const engine::Color button =
            rowPart(game, row, "BtnBuy")->getComponent<engine::SpriteRenderer>()->material.color;
        const engine::Color price =
            rowPart(game, row, "Price")->getComponent<engine::TextLabel>()->color;
        EXPECT_EQ(button.r < 0.8f, price.r < 0.8f) << row << ": button and price differ";
        return button.r < 0.8f;
    };
    for (const game::UpgradeRow& u : upgradesOf(game).all())
        EXPECT_EQ(dimmed(u), u.prices[0] > 360) << u.key;

    engine::GameObject* coins = game.find("MoneyUI");
    const float rest = coins->transform().localScale().x;
    tapBuy(game, "Row-upgradeTruck");  // 400 coins
    game.frames(4);
    EXPECT_EQ(playedCount(game, "sfx_not_possible"), 1);
    EXPECT_GT(coins->transform().localScale().x, rest * 1.03f) << "the coins do not pulse";
    game.seconds(1);
    EXPECT_FLOAT_EQ(coins->transform().localScale().x, rest);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 360);

    // Bought, the well's next price is beyond the coins left: dimmed at once.
    tapBuy(game, "Row-upgradeWell");
    game.seconds(1);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 60);
    for (const game::UpgradeRow& u : upgradesOf(game).all()) EXPECT_TRUE(dimmed(u)) << u.key;
}

// Two copies of the game on one profile, each showing tier 0: a tier is paid
// for once, at the price the page showed; a page that is behind refuses,
// shows what is stored now and buys the next tier only when tapped again.
TEST(FarmScene, TwoCopiesBuyingTogetherPayOnceForEachTier) {
    platform::MemoryProfileStore shared;
    shared.setInt("PlayerMoney", 1750);
    TestGame first(1, false, {}, {}, &shared);
    TestGame second(2, false, {}, {}, &shared);
    for (TestGame* game : {&first, &second}) {
        game->load("Farm");
        game->frame();
    }
    tapBuy(first, "Row-upgradeWell");
    tapBuy(second, "Row-upgradeWell");
    first.seconds(1);
    second.seconds(1);
    EXPECT_EQ(shared.getInt("upgradeWell"), 1);
    EXPECT_EQ(shared.getInt("PlayerMoney"), 1450);
    EXPECT_EQ(playedCount(second, "sfx_not_possible"), 1);
    EXPECT_EQ(rowText(second, "Row-upgradeWell", "Tier"), "Tier 1 of 3");
    EXPECT_EQ(rowText(second, "Row-upgradeWell", "Price"), "1350");
    tapBuy(second, "Row-upgradeWell");
    second.seconds(1);
    EXPECT_EQ(shared.getInt("upgradeWell"), 2);
    EXPECT_EQ(shared.getInt("PlayerMoney"), 100);
    // The first page is behind now: its tap buys nothing.
    tapBuy(first, "Row-upgradeWell");
    first.seconds(1);
    EXPECT_EQ(shared.getInt("upgradeWell"), 2);
    EXPECT_EQ(shared.getInt("PlayerMoney"), 100);
}

// The bigger storehouse: each tier's level holds the table's room, one slot a
// space unit, every slot inside the storehouse's panel and clear of the
// others and of the fill bar; filled to the last unit, every slot shows its
// good and the storehouse is full.
TEST(FarmUpgrades, EachStorehouseTierHoldsItsRoomInSlotsLaidOutInsideItsPanel) {
    for (int tier = 0; tier <= FarmUpgrades::kTiers; ++tier) {
        SCOPED_TRACE("storehouse tier " + std::to_string(tier));
        TestGame game;
        game.profile().setInt("upgradeStorehouse", tier);
        game.load("GameLevel-04");
        game.frame();
        const game::StorehouseTier& row = game::upgradeTable(game.engine()).storehouse(tier);
        EXPECT_EQ(game.level().storehouse.totalSpace, row.capacity);
        auto* hunger = game.component<game::HungerController>("Hunger");
        ASSERT_EQ(hunger->hungerItemDummies.size(), static_cast<std::size_t>(row.capacity));

        struct Box {
            float left, right, bottom, top;
        };
        auto boxOf = [](const engine::GameObject& o) {
            const engine::Vec3 at = o.transform().position(), size = o.transform().lossyScale();
            return Box{at.x - size.x / 2, at.x + size.x / 2, at.y - size.y / 2, at.y + size.y / 2};
        };
        auto overlap = [](const Box& a, const Box& b) {
            return a.left < b.right - 1e-4f && b.left < a.right - 1e-4f &&
                   a.bottom < b.top - 1e-4f && b.bottom < a.top - 1e-4f;
        };
        const Box panel = boxOf(*game.findAny("SlotsBack"));
        const Box bar = boxOf(*game.findAny("FillBar"));
        std::vector<Box> slots;
        for (int i = 0; i < row.capacity; ++i) {
            // The slot's frame holds the good's picture.
            const engine::Transform* frame = hunger->slotObject(i)->transform().parent();
            ASSERT_NE(frame, nullptr);
            const Box b = boxOf(frame->gameObject());
            EXPECT_TRUE(b.left >= panel.left && b.right <= panel.right &&
                        b.bottom >= panel.bottom && b.top <= panel.top)
                << "slot " << i << " leaves the panel";
            EXPECT_GT(b.left, bar.right) << "slot " << i << " is on the fill bar";
            for (const Box& other : slots) EXPECT_FALSE(overlap(b, other)) << "slot " << i;
            slots.push_back(b);
        }

        for (int i = 0; i < row.capacity; ++i) game.store(game::product::egg);
        game.frame();
        EXPECT_EQ(game.level().storehouse.freeSpace, 0);
        for (const auto& item : hunger->hungerItemDummies) EXPECT_TRUE(item->visible);
    }
}

// A bad upgrades table stops the game with the file, the row and the column.
TEST(FarmUpgrades, ABadUpgradesTableNamesItsRowAndColumn) {
    std::string good;
    {
        std::ifstream in(std::string(FARM_TEST_ASSET_DIR) + "/upgrades.json");
        std::stringstream text;
        text << in.rdbuf();
        good = text.str();
    }
    ASSERT_NO_THROW(game::UpgradeTable::parse("upgrades.json", good));
    struct Case {
        const char* from;
        const char* to;
        const char* row;
        const char* field;
    };
    const Case cases[] = {
        {"\"kind\": \"truck\"", "\"kind\": \"lorry\"", "upgrades[1]", "kind"},
        {"[300, 1350, 3000]", "[300, 200, 3000]", "upgrades[0]", "prices"},
        {"[300, 1350, 3000]", "[300, 1350]", "upgrades[0]", "prices"},
        {"\"capacity\": 54", "\"capacity\": 40", "storehouse[1]", "capacity"},
        {"\"tier\": 2", "\"tier\": 3", "storehouse[2]", "tier"},
        {"\"slot\": 0.46", "\"slot\": -1", "storehouse[0]", "slot"},
        {"\"columns\": 5", "\"rows\": 5", "storehouse[0]", "rows"},
        {"\"perLevel\": 10}, \"gold\"", "\"perLevel\": -5}, \"gold\"", "prizes.win", "perLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string bad = good;
        const auto at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos) << "the table no longer has " << c.from;
        bad.replace(at, std::string(c.from).size(), c.to);
        try {
            game::UpgradeTable::parse("upgrades.json", bad);
            ADD_FAILURE() << "taken";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.object(), c.row) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}
