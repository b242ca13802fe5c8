// The storehouse: its recount of space and value, the item slots, the fill
// bar, removal newest first and the hint arrow.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "goods/hunger_controller.hpp"
#include "level_scene.hpp"
#include "support/assets_with_product.hpp"
#include "support/test_game.hpp"

using game::HungerController;
using game::StoredItem;

namespace {

// Each test gets its own game, with the small scene from level_test registered under the name
// GameLevel-01. The hunger pointer belongs to the scene loaded in SetUp, so a test that loads
// again must not go on using it.
class Storehouse : public ::testing::Test {
protected:
    void SetUp() override {
        game.addScene("GameLevel-01", level_test::levelScene());
        game.load("GameLevel-01");
        hunger = game.component<HungerController>("Hunger");
        ASSERT_NE(hunger, nullptr);
        game.frame();
    }

    // Textures of the slots that show, in slot order.
    std::vector<std::string> shownSlots() const {
        // Hidden slots are skipped, so the result gives the order of the pictures but not which
        // slot holds each one.
        std::vector<std::string> out;
        for (const auto& slot : hunger->hungerItemDummies) {
            if (slot->visible) out.push_back(slot->material.texture);
        }
        return out;
    }
    // The bar grows along its local y scale, from 0 when empty to fullProgressBarLength, here 4,
    // when full.
    float barLength() const { return hunger->hungerProgressBar->transform().localScale().y; }

    TestGame game;
    HungerController* hunger = nullptr;
};

TEST_F(Storehouse, StartsEmpty) {
    EXPECT_EQ(game.level().storehouse.usedSpace, 0);
    EXPECT_EQ(game.level().storehouse.freeSpace, 40);
    EXPECT_EQ(game.level().storehouse.totalItemsPrice, 0);
    EXPECT_TRUE(shownSlots().empty());
    EXPECT_EQ(barLength(), 0);
    EXPECT_EQ(hunger->fullProgressBarLength, 4);
    EXPECT_EQ(game.level().storehouse.count(game::ProductId{1}), 0);
}

TEST_F(Storehouse, RecountsSlotsAndRemovesNewestFirst) {
    for (const StoredItem& unit : std::vector<StoredItem>{{game::ProductId{1}, 1, 15},
                                                          {game::ProductId{4}, 4, 100},
                                                          {game::ProductId{1}, 1, 15}})
        game.level().storehouse.store(unit);
    // Counted at the next recount, not at once.
    EXPECT_EQ(game.level().storehouse.usedSpace, 0);
    game.frame();
    EXPECT_EQ(game.level().storehouse.usedSpace, 6);
    EXPECT_EQ(game.level().storehouse.freeSpace, 34);
    EXPECT_EQ(game.level().storehouse.totalItemsPrice, 130);
    EXPECT_FLOAT_EQ(barLength(), 4 * 6 / 40.0f);
    EXPECT_EQ(shownSlots(),
              (std::vector<std::string>{"product_egg", "product_meat", "product_egg"}));
    EXPECT_EQ(game.level().storehouse.count(game::ProductId{1}), 2);

    game.level().storehouse.remove(game::ProductId{1}, 1);
    EXPECT_EQ(game.level().storehouse.items(),
              (std::vector<StoredItem>{{game::ProductId{1}, 1, 15}, {game::ProductId{4}, 4, 100}}));

    // An item leaving from the middle moves the later pictures down a slot.
    game.store(game::ProductId{7});
    game.level().storehouse.remove(game::ProductId{4}, 1);
    game.frame();
    EXPECT_EQ(shownSlots(), (std::vector<std::string>{"product_egg", "product_burger"}));
}

// Ids stay whole numbers end to end: the ends of int are told apart from their
// neighbours, priced as goods outside the table and keep the slot's picture.
TEST_F(Storehouse, IdsAtTheEndsOfTheirRangeAreCountedExactly) {
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    for (int id : {top, top - 1, bottom, bottom + 1, 1}) {
        game.store(game::ProductId{id});
    }
    game.frame();
    for (int id : {top, top - 1, bottom, bottom + 1, 1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(game.level().storehouse.count(game::ProductId{id}), 1);
    }
    EXPECT_EQ(game.level().storehouse.items().front(),
              (StoredItem{game::ProductId{top}, 1, 10}));  // outside the table
    EXPECT_EQ(game.level().storehouse.totalItemsPrice, 4 * 10 + 15);
    ASSERT_TRUE(game.level().storehouse.take(game::ProductId{top}));
    EXPECT_EQ(game.level().storehouse.count(game::ProductId{top}), 0);
    EXPECT_EQ(game.level().storehouse.count(game::ProductId{top - 1}), 1);
}

TEST_F(Storehouse, RemovesWhatThereIsWithoutComplaint) {
    game.store(game::ProductId{2});
    game.store(game::ProductId{1});
    game.level().storehouse.remove(game::ProductId{2}, 3);
    EXPECT_EQ(game.level().storehouse.items(),
              (std::vector<StoredItem>{{game::ProductId{1}, 1, 15}}));
    game.level().storehouse.remove(game::ProductId{5}, 1);
    EXPECT_EQ(game.level().storehouse.items().size(), 1u);
}

TEST_F(Storehouse, FullAndOverfull) {
    for (int i = 0; i < 40; ++i) game.store(game::ProductId{1});
    game.frame();
    EXPECT_EQ(game.level().storehouse.freeSpace, 0);
    EXPECT_FLOAT_EQ(barLength(), 4);
    EXPECT_EQ(shownSlots(), std::vector<std::string>(40, "product_egg"));

    // Two products accepted against the same recount can overfill it.
    game.level().storehouse.clear();
    for (int i = 0; i < 11; ++i) game.store(game::ProductId{4});
    game.frame();
    EXPECT_EQ(game.level().storehouse.freeSpace, -4);
    EXPECT_GT(barLength(), 4);
    EXPECT_EQ(shownSlots().size(), 11u);
}

TEST_F(Storehouse, ANewLevelStartsWithAnEmptyStorehouse) {
    game.store(game::ProductId{3});
    game.frame();
    game.load("GameLevel-01");
    game.frame();
    EXPECT_TRUE(game.level().storehouse.items().empty());
    EXPECT_EQ(game.level().storehouse.freeSpace, 40);
}

TEST_F(Storehouse, HintArrowShowsForTwoSecondsFromTheFirstRequest) {
    engine::GameObject* arrow = hunger->hungerArrow.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->activeSelf());
    // The hint is switched by the object's active flag; its sprite stays visible throughout, so
    // activating the object is enough to show it.
    EXPECT_TRUE(arrow->getComponent<engine::SpriteRenderer>()->visible);

    hunger->requestHungerArrow();
    EXPECT_TRUE(arrow->activeSelf());
    game.seconds(1.5f);
    hunger->requestHungerArrow();
    // Now 1.9 seconds after the first request, and 2.1 after the next step. Had the second request
    // restarted the time, the arrow would stay until 3.5.
    game.seconds(0.4f);
    EXPECT_TRUE(arrow->activeSelf());
    game.seconds(0.2f);
    EXPECT_FALSE(arrow->activeSelf());  // the first request's two seconds are up
    // Reaches 3.6 seconds, past the point where a second showing counted from the later request
    // would have ended, so the arrow has not come back.
    game.seconds(1.5f);
    EXPECT_FALSE(arrow->activeSelf());
}

// The arrow is whatever active object carries the tag when the storehouse is
// created; an arrow that is inactive then, even one the scene names, is not used.
TEST(StorehouseHint, NoActiveTaggedArrowMeansNoHint) {
    std::string shed = level_test::storehouse();
    // Changes the first match only. ASSERT_NE returns from the lambda, not from the test, so a
    // missing text is reported and the scene stays as it was.
    auto replace = [&shed](const std::string& from, const std::string& to) {
        const auto at = shed.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        shed.replace(at, from.size(), to);
    };
    replace(R"("tag": "HungerArrow",)", R"("tag": "HungerArrow", "active": false,)");
    replace(R"({"type": "HungerController",)",
            R"({"type": "HungerController", "hungerArrow": {"ref": "Hunger/Arrow"},)");
    TestGame game;
    game.addScene("Shed", "{\"objects\": [" + shed + "]}");
    game.load("Shed");
    game.frame();
    auto* hunger = game.component<HungerController>("Hunger");
    ASSERT_NE(hunger, nullptr);
    // Empty although the scene data names the arrow: the reference in the scene does not stand in
    // for the search by tag.
    EXPECT_EQ(hunger->hungerArrow.get(), nullptr);

    // With no arrow held, a request must pass without effect, and the inactive object must stay
    // inactive.
    hunger->requestHungerArrow();
    game.seconds(0.5f);
    EXPECT_FALSE(game.findAny("Arrow")->activeSelf());
}

TEST(StorehouseSceneData, TooFewSlotsStopTheLoad) {
    TestGame game;
    // One slot short of the 40 required, so the limit itself is tested.
    game.addScene("Shed", "{\"objects\": [" + level_test::storehouse(39) + "]}");
    // Caught by hand rather than with EXPECT_THROW, because the error's object, field and message
    // are checked as well.
    try {
        game.load("Shed");
        ADD_FAILURE() << "the load went through";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.object(), "Hunger");
        EXPECT_EQ(e.field(), "hungerItemDummies");
        EXPECT_NE(std::string(e.what()).find("at least 40"), std::string::npos) << e.what();
    }
}

}  // namespace

// A product added as one row of the products table, and nothing else, is
// stored in its own picture, takes its room and counts at its price.
TEST(StorehouseProducts, AProductAddedAsOneTableRowIsStoredShownAndPriced) {
    const AssetsWithProduct assets(
        R"({"id": 30, "name": "JAM", "picture": "product_jam", "space": 3, "price": 45, "emoji": "1fad9"})");
    TestGame game(1, false, {}, [&](engine::EngineConfig& c) { c.assetDir = assets.dir(); });
    game.addScene("GameLevel-01", level_test::levelScene());
    game.load("GameLevel-01");
    auto* hunger = game.component<HungerController>("Hunger");
    ASSERT_NE(hunger, nullptr);
    game.store(game::ProductId{30});
    game.store(game::product::egg);
    game.frame();
    EXPECT_EQ(game.level().storehouse.items().front(), (StoredItem{game::ProductId{30}, 3, 45}));
    EXPECT_EQ(game.level().storehouse.usedSpace, 4);
    EXPECT_EQ(game.level().storehouse.totalItemsPrice, 60);
    ASSERT_TRUE(hunger->hungerItemDummies[0]->visible);
    EXPECT_EQ(hunger->hungerItemDummies[0]->material.texture, "product_jam");
}
