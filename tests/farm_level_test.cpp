// The shipped levels' hunger settings: in the first levels an animal left
// without grass goes hungry but lives; later an animal out of endurance shows
// an alarm (a siren over it and a siren sound) for the level's grace time
// before it dies, and a level nothing can win any more ends at once.
#include <gtest/gtest.h>

#include <map>

#include "engine/scene.hpp"
#include "field/pet_manager.hpp"
#include "level/game_controller.hpp"
#include "level/result_panel.hpp"
#include "shared/level_state.hpp"
#include "support/test_game.hpp"

namespace {

struct Starving {
    const char* level;
    bool animalsDie;
};

class FarmLevelHunger : public ::testing::TestWithParam<Starving> {};

}  // namespace

TEST_P(FarmLevelHunger, UntendedAnimalsLiveOrDieAfterTheirAlarm) {
    TestGame game(5);
    game.load(GetParam().level);
    auto* controller =
        game.engine().scene().findWithTag("GameController")->getComponent<game::GameController>();
    ASSERT_NE(controller, nullptr);
    const auto* panel = game.component<game::ResultPanel>("FinishPlane");
    const float grace = controller->starvingGrace;
    game.startLevel();
    std::vector<engine::ObjectRef> animals;
    for (const char* tag : {"Chicken", "Cow"}) {
        for (engine::GameObject* o : game.engine().scene().findAllWithTag(tag))
            animals.push_back(o->ref());
    }
    ASSERT_GE(animals.size(), 3u);
    std::map<const engine::GameObject*, float> alarmedAt;
    int deaths = 0, alarmsSeen = 0;
    const int frames = 150 * 60;
    for (int i = 0; i < frames; ++i) {
        game.frame();
        const float now = static_cast<float>(i) / 60;
        for (const engine::ObjectRef& ref : animals) {
            engine::GameObject* o = ref.get();
            if (!o) continue;
            auto* pet = o->getComponent<game::PetManager>();
            engine::GameObject* alarm = nullptr;
            for (engine::Transform* c : o->transform().children())
                if (c->gameObject().name() == "Alarm") alarm = &c->gameObject();
            ASSERT_NE(alarm, nullptr);
            if (pet->alarmed && !alarmedAt.count(o)) {
                alarmedAt[o] = now;
                ++alarmsSeen;
            }
            if (pet->alarmed) {
                EXPECT_TRUE(alarm->activeSelf()) << o->name() << " alarmed without its siren";
            }
            if (pet->deathState && alarmedAt.count(o) && alarmedAt[o] >= 0) {
                ++deaths;
                // The whole grace passed between the alarm and the death.
                EXPECT_NEAR(now - alarmedAt[o], grace, 0.1f) << o->name();
                alarmedAt[o] = -1;
            }
        }
        if (panel->isFinishPlaneActive) break;
    }
    if (GetParam().animalsDie) {
        EXPECT_EQ(deaths, static_cast<int>(animals.size()));
        EXPECT_GE(game.audio().playCount("sfx_alarm"), alarmsSeen);
    } else {
        EXPECT_EQ(alarmsSeen, 0);
        EXPECT_EQ(deaths, 0);
        for (const engine::ObjectRef& ref : animals) EXPECT_TRUE(ref.get());
        EXPECT_EQ(game.audio().playCount("sfx_alarm"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, FarmLevelHunger,
                         ::testing::Values(Starving{"GameLevel-01", false},
                                           Starving{"GameLevel-03", false},
                                           Starving{"GameLevel-04", true},
                                           Starving{"GameLevel-09", true}),
                         [](const auto& p) { return std::string(p.param.level).substr(10); });

// Level 4 sells no animals: once its last animal has died the level is lost
// there and then, long before its fail time.
TEST(FarmLevel, ALevelWithNoAnimalLeftAndNoneToBuyIsLostAtOnce) {
    TestGame game(5);
    game.load("GameLevel-04");
    auto* controller =
        game.engine().scene().findWithTag("GameController")->getComponent<game::GameController>();
    const auto* panel = game.component<game::ResultPanel>("FinishPlane");
    game.startLevel();
    auto& scene = game.engine().scene();
    float lastDeath = -1;
    for (int i = 0; i < 200 * 60 && !panel->isFinishPlaneActive; ++i) {
        bool anyAlive = false;
        for (const char* tag : {"Chicken", "Cow"}) {
            for (engine::GameObject* o : scene.findAllWithTag(tag)) {
                if (!o->getComponent<game::PetManager>()->deathState) anyAlive = true;
            }
        }
        if (!anyAlive && lastDeath < 0) lastDeath = static_cast<float>(i) / 60;
        game.frame();
    }
    ASSERT_GT(lastDeath, 0) << "the animals never died";
    ASSERT_TRUE(panel->isFinishPlaneActive);
    EXPECT_FALSE(game::levelState(game.engine().scene()).gameIsWon);
    EXPECT_LT(controller->gameTime, lastDeath + 1);
    EXPECT_LT(controller->gameTime, static_cast<float>(controller->levelFailTime) / 2);
    // The panel offers the retry.
    EXPECT_NE(game.find("RestartBtn"), nullptr);
}
