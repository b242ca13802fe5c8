// The shipped bear levels played through: GameLevel-06's bear caught, stored
// and turned into meat by a shipped script, GameLevel-07's chickens kept
// safe from the bear by a bought dog and the level lost without one, and in
// every level with a bear an uncaged bear taking chickens before the fail time.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "bot_session.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "field/bear_manager.hpp"
#include "field/pet_manager.hpp"
#include "field/well_controller.hpp"
#include "goods/hunger_controller.hpp"
#include "level/game_controller.hpp"
#include "level_table.hpp"
#include "support/test_game.hpp"

using game::GameController;

TEST(BearLevels, TheCaughtBearOfLevelSixBecomesTheMeatTheMissionCounts) {
    TestGame game(6);
    game.load("GameLevel-06");
    app::ScriptRunner runner(game.engine(), 60);
    runner.run(app::loadScript(FARM_SOURCE_DIR "/scripts/examples/bear_to_butcher.script"));

    // The bear came about a minute into the level and was caught.
    std::optional<std::uint64_t> caught;
    for (const auto& line : game.engine().log().lines())
        if (line.text == "Bear is caught.") caught = line.frame;
    ASSERT_TRUE(caught);
    EXPECT_GT(*caught, 63u * 60);
    EXPECT_LT(*caught, 66u * 60);

    ASSERT_EQ(game.level().storehouse.items().size(), 1u);
    EXPECT_EQ(game.level().storehouse.items()[0].product.value, 4);  // meat
    auto* level = game.component<GameController>("GameController");
    ASSERT_EQ(level->missions[0].missionType, "MeatRequired");
    EXPECT_EQ(level->missionCurrentAmountsText[0]->text, "1");
    EXPECT_EQ(game.engine().scene().countWithTag("Bear"), 0);
    EXPECT_FALSE(game.level().isBearInTheScene);
}

namespace {

// Plays GameLevel-07 as a player who keeps two grass patches on the field and
// refills the well, with or without buying the dog at the start, until a
// minute after the first bear came.
struct Outcome {
    int chickens;     // alive then
    bool bearKilled;  // the bear's "Dead! " line
    bool starved;     // an animal's " has died." line
};

Outcome aMinuteAfterTheBear(bool buyDog, std::uint64_t seed) {
    TestGame game(seed);
    game.load("GameLevel-07");
    game.frames(5);
    game.tapObject("StartBtn");
    game.frames(5);
    if (buyDog) {
        game.tapObject("Button-Pet-03");
        EXPECT_TRUE(game.level().isDogAvailable);
    }
    engine::Scene& scene = game.engine().scene();
    auto* well = game.component<game::WellController>("Well");
    const float spots[][2] = {{-3, 1.2f}, {3, -1.5f}, {-2.5f, -1.5f}, {2.5f, 1.2f}, {0, 1.4f}};
    int next = 0;
    std::optional<float> bearCame;
    for (int f = 0; f < 4 * 60 * 60; ++f) {
        const float now = game.engine().time().time();
        if (!bearCame && game.find("Bear")) bearCame = now;
        if (bearCame && now >= *bearCame + 60) break;
        if (f % 30 != 0) {
            game.frame();
        } else if (well->currentCapacity < 1 && !well->isRecharging) {
            game.tapObject("Well");
        } else if (scene.countWithTag("Food") < 2) {
            const auto& p = spots[next++ % 5];
            game.pressAt(p[0], p[1]);
            game.releaseAt(p[0], p[1]);
        } else {
            game.frame();
        }
    }
    EXPECT_TRUE(bearCame);
    EXPECT_FALSE(game.level().gameIsFinished);
    return {scene.countWithTag("Chicken"), game.logContains("Dead! "),
            game.logContains(" has died.")};
}

}  // namespace

TEST(BearLevels, InLevelSevenABoughtDogKeepsEveryChickenAlive) {
    const Outcome guarded = aMinuteAfterTheBear(true, 7);
    EXPECT_EQ(guarded.chickens, 2);
    EXPECT_FALSE(guarded.bearKilled);
    EXPECT_FALSE(guarded.starved);  // the grass kept them fed: only the bear threatens them
    const Outcome unguarded = aMinuteAfterTheBear(false, 7);
    EXPECT_LT(unguarded.chickens, 2);
    EXPECT_TRUE(unguarded.bearKilled);
}

// Level 7's bears come one after another and break their cage five stages a
// second. A player who acts once a second, its cage taps in bursts a quarter
// second apart, can slow a bear but not close its cage, so without the dog it loses the level on every seed; with the dog
// it leaves the bears alone and wins, as the full-speed and casual players do.
TEST(BearLevels, LevelSevenIsLostWithoutTheDogAtOneActionASecondAndWonWithIt) {
    const std::string scene = "GameLevel-07";
    const bot::LevelFacts facts = bot::readLevelFacts(FARM_TEST_ASSET_DIR, scene);
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        bot::PlayerPace noDog = bot::kSteady;
        noDog.buysDog = false;
        const bot::LevelRun without =
            bot::playLevel(FARM_TEST_ASSET_DIR, scene, seed, facts.failTime + 10, noDog);
        EXPECT_TRUE(without.score.finished);
        EXPECT_FALSE(without.score.won);
        EXPECT_GT(without.score.animalsLost, 0) << "the bears took no chicken";
        for (const bot::PlayerPace& pace : {bot::kSteady, bot::kFullSpeed, bot::kCasual}) {
            const bot::LevelRun with =
                bot::playLevel(FARM_TEST_ASSET_DIR, scene, seed, facts.failTime + 10, pace);
            EXPECT_TRUE(bot::wonInTime(with, facts)) << pace.name;
            EXPECT_EQ(with.score.animalsLost, 0) << pace.name;
        }
    }
}

// In every shipped level with a bear, the animals are kept from starving and
// the bear is never caged and no dog bought: the bear must take chickens
// before the level's fail time, on more than one seed.
TEST(BearLevels, AnUncagedBearTakesChickensInEveryBearLevel) {
    const std::set<std::string> levels = {
        "GameLevel-06", "GameLevel-07", "GameLevel-08", "GameLevel-13", "GameLevel-14",
        "GameLevel-15", "GameLevel-16", "GameLevel-19", "GameLevel-20", "GameLevel-22",
        "GameLevel-24", "GameLevel-25", "GameLevel-26", "GameLevel-28", "GameLevel-30",
        "GameLevel-32", "GameLevel-33", "GameLevel-34", "GameLevel-35", "GameLevel-36",
        "GameLevel-39", "GameLevel-40", "GameLevel-42", "GameLevel-44", "GameLevel-45",
        "GameLevel-46", "GameLevel-48", "GameLevel-50", "GameLevel-52", "GameLevel-53",
        "GameLevel-54", "GameLevel-55", "GameLevel-56", "GameLevel-59", "GameLevel-60"};
    // The list is every career level whose bear comes.
    for (int n = 1; n <= 60; ++n) {
        const std::string name = (n < 10 ? "GameLevel-0" : "GameLevel-") + std::to_string(n);
        TestGame game;
        game.load(name);
        auto* level = game.component<GameController>("GameController");
        ASSERT_TRUE(level) << name;
        EXPECT_EQ(level->isBearAvailable, levels.count(name) == 1) << name;
    }
    for (const std::uint64_t seed : {3u, 8u})
        for (const std::string& name : levels) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            TestGame game(seed);
            game.load(name);
            auto* level = game.component<GameController>("GameController");
            ASSERT_TRUE(level);
            game.startLevel();
            engine::Scene& scene = game.engine().scene();
            const int chickens = scene.countWithTag("Chicken");
            ASSERT_GT(chickens, 0);
            const float failAt = game.engine().time().timeSinceLevelLoad() + level->levelFailTime;
            int killed = 0;
            while (game.engine().time().timeSinceLevelLoad() < failAt &&
                   !game.level().gameIsFinished && killed == 0) {
                for (const auto& object : scene.objects())
                    if (auto* animal = object->getComponent<game::PetManager>())
                        animal->starves = false;
                game.frames(30);
                killed = 0;
                for (const auto& line : game.engine().log().lines())
                    if (line.text.starts_with("Dead! ")) ++killed;
            }
            EXPECT_FALSE(game.level().isDogAvailable);
            EXPECT_GT(killed, 0) << "no chicken taken before the fail time";
            EXPECT_EQ(scene.countWithTag("Chicken"), chickens - killed);
            EXPECT_FALSE(game.logContains(" has died."));
        }
}
