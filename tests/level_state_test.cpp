// The level's state belongs to its scene: a reload, or another scene loaded in
// between, starts the level from scratch, whatever the run before it left.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/scene_manager.hpp"
#include "support/test_game.hpp"

namespace {

// The dump's "statics" object as text: every value the level state shows.
std::string statics(TestGame& game) {
    // Cuts from the "statics" key to the first closing brace, which is left out. This holds only
    // while no value in that object has braces of its own. A dump without the key gives an empty
    // string.
    const std::string dump = game.dump();
    const auto begin = dump.find("\"statics\"");
    if (begin == std::string::npos) return {};
    return dump.substr(begin, dump.find('}', begin) - begin);
}

// Everything the level state holds, set away from its fresh values.
void spoil(game::LevelState& level) {
    level.earn(12345);
    level.gameIsFinished = true;
    level.gameIsWon = true;
    level.isPaused = true;
    level.isBearInTheScene = true;
    level.isDogAvailable = true;
    level.truckLoadPanelIsActive = true;
    level.selectedItemsPrice = 99;
    level.wellFullCapacity = 1;
    for (int i = 0; i < 5; ++i) level.storehouse.store({game::ProductId{4}, 4, 100});
    level.storehouse.recount();
}

}  // namespace

TEST(LevelState, StartsFreshOnAReloadAndAfterAnotherScene) {
    struct Case {
        const char* name;
        std::function<void(TestGame&)> leaveAndComeBack;
    };
    const Case cases[] = {
        {"reload", [](TestGame& game) { game.engine().scenes().reloadActive(); }},
        {"menu in between",
         [](TestGame& game) {
             game.engine().scenes().load("Menu");
             game.frames(2);
             game.engine().scenes().load("GameLevel-01");
         }},
        {"another level in between",
         [](TestGame& game) {
             game.engine().scenes().load("GameLevel-02");
             game.frames(2);
             game.engine().scenes().load("GameLevel-01");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        game.load("GameLevel-01");
        game.frames(2);
        const std::string fresh = statics(game);
        ASSERT_NE(fresh.find("\"GameController.playerMoney\": 75"), std::string::npos) << fresh;

        spoil(game.level());
        game.frames(1);
        ASSERT_NE(statics(game), fresh);

        c.leaveAndComeBack(game);
        game.frames(2);
        EXPECT_EQ(statics(game), fresh);
        const game::LevelState& level = game.level();
        EXPECT_EQ(level.money(), 75);
        EXPECT_FALSE(level.gameIsFinished);
        EXPECT_TRUE(level.storehouse.items().empty());
        EXPECT_EQ(level.storehouse.freeSpace, 40);
    }
}

TEST(LevelState, AMenuSceneSeesNoLevelsFlags) {
    TestGame game;
    game.load("GameLevel-01");
    game.frames(2);
    spoil(game.level());
    game.engine().scenes().load("Menu");
    game.frames(2);
    const std::string shown = statics(game);
    // Matched as text, so the dump's key names and spacing count too.
    for (const char* fresh :
         {"\"GameController.gameIsFinished\": false", "\"GameController.gameIsWon\": false",
          "\"PauseManager.isPaused\": false", "\"HungerController.availableProductIDs\": []",
          "\"TruckManager.truckLoadPanelIsActive\": false"}) {
        EXPECT_NE(shown.find(fresh), std::string::npos) << fresh << "\n" << shown;
    }
}

// The level's money changes only through its three operations, and never
// wraps or goes below 0 whatever they are asked.
TEST(LevelState, MoneyIsEarnedAndSpentWithoutWrappingOrGoingBelowZero) {
    struct Case {
        const char* what;
        int start;
        std::function<bool(game::LevelState&)> act;  // what the operation answered
        bool answer;
        int money;
    };
    const int most = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"a sale paid in", 75,
         [](game::LevelState& l) {
             l.earn(130);
             return true;
         },
         true, 205},
        {"earnings stop at the largest int", most - 5,
         [](game::LevelState& l) {
             l.earn(1000);
             return true;
         },
         true, most},
        {"nothing earned from a negative amount", 75,
         [](game::LevelState& l) {
             l.earn(-50);
             return true;
         },
         true, 75},
        {"a price the money covers", 75, [](game::LevelState& l) { return l.spend(75); }, true, 0},
        {"a price it does not cover is refused whole", 74,
         [](game::LevelState& l) { return l.spend(75); }, false, 74},
        {"a negative price is refused", 10, [](game::LevelState& l) { return l.spend(-5); }, false,
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::LevelState level;
        level.startWith(c.start);
        EXPECT_EQ(c.act(level), c.answer);
        EXPECT_EQ(level.money(), c.money);
    }
}

// A level ends once: whatever ends it later in the same frame (a win after a
// loss, a second loss) leaves the first end and its record as they were.
TEST(LevelState, ALevelEndsOnceAndKeepsHowItEnded) {
    game::LevelState level;
    EXPECT_EQ(level.result().seconds, 0);
    const game::LevelResult lost{
        .seconds = 251, .goldTime = 150, .failTime = 250, .prize = 300, .goldPrize = 0};
    EXPECT_TRUE(level.finish(false, game::LossReason::TimeUp, lost));
    EXPECT_FALSE(level.finish(true, game::LossReason::None, {.seconds = 252, .prize = 300}));
    EXPECT_FALSE(level.finish(false, game::LossReason::AnimalsLost, {}));
    EXPECT_TRUE(level.gameIsFinished);
    EXPECT_FALSE(level.gameIsWon);
    EXPECT_EQ(level.lossReason, game::LossReason::TimeUp);
    EXPECT_EQ(level.result().seconds, 251);
    EXPECT_EQ(level.result().failTime, 250);

    // A win never carries a reason for a loss.
    game::LevelState won;
    EXPECT_TRUE(won.finish(true, game::LossReason::TimeUp, {.seconds = 40}));
    EXPECT_TRUE(won.gameIsWon);
    EXPECT_EQ(won.lossReason, game::LossReason::None);
}

// A unit stored before any part of the level read the products table is
// still priced from it: the table is read by whoever asks first.
TEST(LevelState, AUnitIsPricedFromTheTableWhoeverAsksFirst) {
    TestGame game;
    game.addScene("Bare", R"({"objects": [{"name": "Nothing"}]})");
    game.load("Bare");
    game.store(game::product::meat);
    ASSERT_EQ(game.level().storehouse.items().size(), 1u);
    EXPECT_EQ(game.level().storehouse.items().front(),
              (game::StoredItem{game::product::meat, 4, 100}));
}
