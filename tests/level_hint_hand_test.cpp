// The pointing hand on the first level as shipped: it points at the animal to
// plant beside, then at the goods to collect, and goes once both are done.
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "level/hint_hand.hpp"
#include "support/test_game.hpp"

using game::HintHand;

namespace {

engine::GameObject& hand(TestGame& game) {
    return *game.findAny("Hand");
}

// Where the hand points: straight down at a spot just under it.
float distanceUnder(TestGame& game, const engine::GameObject& target) {
    const engine::Vec3 h = hand(game).transform().position();
    const engine::Vec3 t = target.transform().position();
    return std::hypot(h.x - t.x, h.y - t.y - 1.05f);
}

// Runs the level until an animal has laid something (at most 40 s).
engine::GameObject* firstGoods(TestGame& game) {
    engine::GameObject* product = nullptr;
    for (int i = 0; i < 60 * 40 && !product; ++i) {
        game.frame();
        product = game.engine().scene().findWithTag("Product");
    }
    return product;
}

}  // namespace

TEST(HintHand, LeadsThroughPlantingAndCollectingOnceEach) {
    TestGame game;
    game.load("GameLevel-01");
    game.frames(6);
    auto* hint = game.component<HintHand>("HintHand");
    ASSERT_NE(hint, nullptr);
    // Behind the start panel nothing points.
    EXPECT_FALSE(hand(game).activeSelf());
    game.tapObject("StartBtn");
    game.frames(2);

    // First it points at an animal: plant beside it.
    ASSERT_TRUE(hand(game).activeSelf());
    engine::GameObject* pointed = nullptr;
    for (const char* tag : {"Chicken", "Cow"}) {
        for (auto* animal : game.engine().scene().findAllWithTag(tag)) {
            if (distanceUnder(game, *animal) < 0.25f) pointed = animal;
        }
    }
    EXPECT_NE(pointed, nullptr);

    // Planted: the next step is collecting, and nothing lies there yet.
    game.tapAt(0, -0.5f);
    game.frame();
    EXPECT_EQ(hint->current, 1);
    EXPECT_FALSE(hand(game).activeSelf());

    // Goods appear: the hand points at them; once one is stored it goes for good.
    engine::GameObject* product = firstGoods(game);
    ASSERT_NE(product, nullptr);
    game.frame();
    ASSERT_TRUE(hand(game).activeSelf());
    EXPECT_LT(distanceUnder(game, *product), 0.25f);
    game.tapObject(product->name());
    game.seconds(1);
    EXPECT_EQ(hint->current, 2);
    EXPECT_FALSE(hand(game).activeSelf());
}

// Each step's bubble says what to do; a step done or skipped is taught once
// per profile, so the level played again starts past it.
TEST(HintHand, EachStepIsTaughtOncePerProfileAndCanBeSkipped) {
    TestGame game;
    game.load("GameLevel-01");
    game.startLevel();
    game.frames(2);
    auto* hint = game.component<HintHand>("HintHand");
    ASSERT_TRUE(game.findAny("HintBubble")->activeSelf());
    EXPECT_EQ(game.component<engine::TextLabel>("HintLine")->text, "Tap the field to plant grass");

    game.tapAt(0, -0.5f);  // planted
    game.frame();
    EXPECT_EQ(hint->current, 1);
    EXPECT_EQ(game.profile().getInt("hintSeen-Plant"), 1);
    EXPECT_FALSE(game.profile().hasKey("hintSeen-Collect"));

    // The next try of the level teaches collecting, not planting again; the
    // bubble's close button skips that too.
    game.load("GameLevel-01");
    game.startLevel();
    game.frames(2);
    hint = game.component<HintHand>("HintHand");
    EXPECT_EQ(hint->current, 1);
    game.tapAt(0, -0.5f);  // grass, so the animals lay
    engine::GameObject* product = firstGoods(game);
    ASSERT_NE(product, nullptr);
    game.frame();
    ASSERT_NE(game.find("HintSkip"), nullptr);
    EXPECT_NE(game.component<engine::TextLabel>("HintLine")->text.find("store it"),
              std::string::npos);
    game.tapObject("HintSkip");
    game.frame();
    EXPECT_EQ(game.profile().getInt("hintSeen-Collect"), 1);
    EXPECT_EQ(hint->current, 2);
    EXPECT_EQ(game.find("HintBubble"), nullptr) << "the dry-well step waits for a dry well";
    EXPECT_TRUE(game.level().storehouse.items().empty()) << "the skip collected nothing";
}

// The first bear level teaches the cage: once a bear is on the field the
// hand points at its cage with the line that says how to catch it.
TEST(HintHand, TheFirstBearLevelPointsAtTheCage) {
    TestGame game;
    game.load("GameLevel-06");
    game.startLevel();
    game.frames(2);
    EXPECT_EQ(game.find("HintBubble"), nullptr) << "no bear yet";
    game.key(engine::Key::B);
    game.seconds(4);
    engine::GameObject* cage = game.engine().scene().findWithTag("Cage");
    ASSERT_NE(cage, nullptr);
    ASSERT_NE(game.find("HintBubble"), nullptr);
    EXPECT_EQ(game.component<engine::TextLabel>("HintLine")->text,
              "Tap the cage quickly to catch the bear");
    EXPECT_LT(distanceUnder(game, *cage), 0.5f);
}
