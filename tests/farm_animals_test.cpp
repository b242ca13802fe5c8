// Farm animals: walking rhythm, hunger, meals, laying, starving, and grass
// patches being eaten down.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio_source.hpp"
#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/sprite_renderer.hpp"
#include "farm_scenes.hpp"
#include "field/grass_controller.hpp"
#include "field/pet_manager.hpp"
#include "level/game_controller.hpp"
#include "support/test_game.hpp"

using game::PetManager;

namespace {

class FieldAnimals : public ::testing::Test {
protected:
    void SetUp() override {
        game.addScene("Field",
                      farm_test::farmScene({farm_test::camera(), farm_test::storehouse()}));
        game.load("Field");
    }

    PetManager& spawn(const std::string& tmpl, const std::string& name, float x = 0, float y = 0) {
        auto& obj =
            game.engine().instantiate(engine::TemplateRef{tmpl}, {x, y, -0.1f}, {0, 180, 0});
        obj.setName(name);
        return *obj.getComponent<PetManager>();
    }

    engine::GameObject& patch(float x, float y) {
        auto& obj =
            game.engine().instantiate(engine::TemplateRef{"Grass"}, {x, y, -0.05f}, {0, 180, 0});
        obj.setName("Grass");
        return obj;
    }

    int soundsNamed(const std::string& clip) {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    }

    // Runs frames until `done` holds, at most `limit` seconds.
    template <class F>
    bool runUntil(F done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            game.frame();
        }
        return done();
    }

    TestGame game{11};
};

}  // namespace

TEST_F(FieldAnimals, WalksTwiceThenSearchesAndStarvesToDeath) {
    PetManager& hen = spawn("Chicken", "Hen");
    // The counter at each grass search, and the endurance left by each search.
    std::vector<int> countersAtSearch;
    std::vector<float> endurance{hen.hungerEndurance};
    bool searching = false;
    for (int i = 0; i < 60 * 60 && !hen.deathState; ++i) {
        game.frame();
        if (hen.isSearchingForFood && !searching) countersAtSearch.push_back(hen.visitsBeforeEat);
        searching = hen.isSearchingForFood;
        if (hen.hungerEndurance != endurance.back()) endurance.push_back(hen.hungerEndurance);
    }
    ASSERT_TRUE(hen.deathState);
    // Full at 5, hungry from 3: two walks, then a search after every walk.
    ASSERT_GE(countersAtSearch.size(), 4u);
    EXPECT_EQ(std::vector<int>(countersAtSearch.begin(), countersAtSearch.begin() + 4),
              (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(endurance, (std::vector<float>{100, 65, 30, 0}));
    EXPECT_GE(soundsNamed("sfx_chicken_hungry"), 1);

    auto* henObject = game.find("Hen");
    ASSERT_NE(henObject, nullptr);
    EXPECT_EQ(henObject->getComponent<engine::SpriteRenderer>()->material.texture, "chicken_die");
    // The death call becomes the source's clip; it is heard unless the hunger
    // call of the same search is still playing.
    EXPECT_EQ(henObject->getComponent<engine::AudioSource>()->clip.name, "sfx_chicken_die");
    EXPECT_FALSE(hen.hungerBarUI->activeSelf());
    game.seconds(0.6f);  // one more run of the 3 x 3 sheet
    EXPECT_EQ(game.find("Hen"), nullptr);
    EXPECT_TRUE(game.logContains("Hen has died."));
}

namespace {

// The pace of the walk under way, read from how far it gets in one frame.
float paceOfWalk(TestGame& game, const PetManager& pet) {
    const engine::Vec3 from = pet.lastPosition, to = pet.targetWaypoint;
    const bool useX = std::fabs(to.x - from.x) > std::fabs(to.y - from.y);
    auto progress = [&] {
        const engine::Vec3 p = pet.transform().position();
        return useX ? (p.x - from.x) / (to.x - from.x) : (p.y - from.y) / (to.y - from.y);
    };
    const float before = progress();
    game.frame();
    return (progress() - before) / (game.engine().time().deltaTime() * 0.2f);
}

}  // namespace

TEST_F(FieldAnimals, StarvingSpeedsUpEveryLaterWalk) {
    PetManager& hen = spawn("Chicken", "Hen");
    hen.hungerEndurance = 1000;  // lives through many starving searches
    hen.visitsBeforeEat = 0;     // the first search already starves
    game.frame();
    ASSERT_EQ(hen.hungerEndurance, 965);
    EXPECT_EQ(hen.speed, 1.75f);
    ASSERT_TRUE(hen.wanderState);
    EXPECT_NEAR(paceOfWalk(game, hen), 1.25f, 0.01f);  // the walk this search started

    // The next walk that lasts beyond its first frame (a waypoint may lie
    // within arrival distance).
    float pace = 0;
    for (int walk = 0; walk < 10 && pace == 0; ++walk) {
        ASSERT_TRUE(runUntil([&] { return !hen.wanderState; }, 6));
        game.frame();  // the next search starts the next walk
        if (hen.wanderState) pace = paceOfWalk(game, hen);
    }
    EXPECT_NEAR(pace, 1.75f, 0.01f);
}

TEST_F(FieldAnimals, PatchFeedsTwoMealsAndGoesAfterTheThird) {
    auto& grass = patch(1, 0);
    auto* health = &grass.getComponent<game::GrassController>()->health;
    PetManager& hen = spawn("Chicken", "Hen", -1, 0);
    hen.visitsBeforeEat = 3;

    std::vector<float> seen{*health};
    int meals = 0;
    bool wasEating = false;
    for (int i = 0; i < 90 * 60 && game.find("Grass"); ++i) {
        game.frame();
        if (!game.find("Grass")) break;
        if (*health != seen.back()) seen.push_back(*health);
        if (hen.eatState && !wasEating) ++meals;
        wasEating = hen.eatState;
    }
    EXPECT_EQ(game.find("Grass"), nullptr);
    EXPECT_EQ(meals, 3);
    EXPECT_EQ(seen, (std::vector<float>{100, 60, 20, -20}));
    EXPECT_EQ(hen.hungerEndurance, 100);  // it never starved
}

TEST_F(FieldAnimals, MealIsFollowedByAnEgg) {
    patch(0.5f, 0);
    PetManager& hen = spawn("Chicken", "Hen", 0, 0);
    hen.visitsBeforeEat = 3;
    ASSERT_TRUE(runUntil([&] { return hen.eatState; }, 3));
    EXPECT_EQ(hen.visitsBeforeEat, 5);  // the bar is full from the first bite
    ASSERT_TRUE(runUntil([&] { return game.engine().scene().countWithTag("Product") > 0; }, 10));
    auto* egg = game.engine().scene().findWithTag("Product");
    EXPECT_EQ(egg->name().rfind("PetProduct-", 0), 0u);
    EXPECT_FLOAT_EQ(egg->transform().position().z, -0.75f);
}

// Mended: with another starting endurance a starving search could leave the
// animal alive with no walk started, and it then stood still for good; the
// same happened to a weak animal searching before it starved.
TEST_F(FieldAnimals, EveryStarvingAnimalSearchesOnUntilItDies) {
    struct Case {
        float start;
        std::vector<float> endurance;
    };
    const Case cases[] = {{100, {100, 65, 30, 0}}, {80, {80, 45, 10, 0}}, {40, {40, 5, 0}}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        PetManager& hen = spawn("Chicken", "Hen" + std::to_string(n++));
        hen.hungerEndurance = c.start;
        std::vector<float> seen{hen.hungerEndurance};
        ASSERT_TRUE(runUntil(
            [&] {
                if (hen.hungerEndurance != seen.back()) seen.push_back(hen.hungerEndurance);
                return hen.deathState;
            },
            90));
        EXPECT_EQ(seen, c.endurance);
        game.seconds(1);
    }
}

// Mended: a "Food" object lying too far off in depth to reach used to leave
// the animal standing with its approach flags set for the rest of the level.
TEST_F(FieldAnimals, UnreachableFoodIsGivenUp) {
    game.engine().createObject("FarFood").setTag("Food");
    game.find("FarFood")->transform().setPosition({1, 0, 5});
    PetManager& cow = spawn("Cow", "Daisy", -1, 0);
    cow.visitsBeforeEat = 3;
    game.frame();
    ASSERT_TRUE(cow.isMovingToFood);
    game.seconds(2.1f);
    EXPECT_FALSE(cow.isMovingToFood);
    EXPECT_FALSE(cow.eatState);
    EXPECT_EQ(cow.visitsBeforeEat, 4);  // one walk before the next hunger
    game.frame();
    EXPECT_TRUE(cow.wanderState);  // walking again
}

TEST_F(FieldAnimals, CounterLineIsDebugOnly) {
    spawn("Chicken", "Hen");
    game.frames(5);
    EXPECT_FALSE(game.logContains("visitsBeforeEat: "));
    game.engine().log().setDebugEnabled(true);
    game.frame();
    EXPECT_TRUE(game.logContains("visitsBeforeEat: 5"));
}

// Every step of a walk: depth from the height before the step, facing by the
// waypoint's side, the bar flipped with the animal and filled by the counter.
TEST_F(FieldAnimals, WalkSetsDepthFacingAndBar) {
    PetManager& hen = spawn("Chicken", "Hen", 0, 0);
    auto& t = hen.transform();
    const float barWidth = std::fabs(hen.hungerBarUI->transform().localScale().x);
    int facedLeft = 0, facedRight = 0;
    for (int i = 0; i < 12 * 60; ++i) {
        const float yBefore = t.position().y;
        const engine::Vec3 from = hen.lastPosition;
        const engine::Vec3 to = hen.targetWaypoint;
        const bool walking = hen.wanderState;
        game.frame();
        if (!walking || !hen.wanderState) continue;  // a walk's first and last steps
        SCOPED_TRACE(i);
        EXPECT_NEAR(t.position().z, -0.1f + yBefore / 100, 1e-6f);
        const int facing = to.x >= from.x ? -1 : 1;
        ASSERT_EQ(hen.moveDirection, facing);
        EXPECT_EQ(t.localScale().x, static_cast<float>(facing));
        EXPECT_EQ(hen.hungerBarUI->transform().localScale().x,
                  barWidth * static_cast<float>(facing));
        EXPECT_FLOAT_EQ(hen.hungerBarFG->transform().localScale().x, hen.visitsBeforeEat / 5.0f);
        (facing < 0 ? facedLeft : facedRight)++;
    }
    EXPECT_GT(facedLeft, 0);
    EXPECT_GT(facedRight, 0);
}

TEST_F(FieldAnimals, BearKillsAChickenOnlyWithoutADog) {
    struct Case {
        const char* animal;
        bool dog;
        bool dies;
    };
    const Case cases[] = {
        {"Chicken", false, true}, {"Chicken", true, false}, {"Cow", false, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animal << (c.dog ? " with a dog" : ""));
        const std::string name = std::string(c.animal) + "-" + std::to_string(n++);
        game.level().isDogAvailable = c.dog;
        PetManager& pet = spawn(c.animal, name, 0, 0);
        game.frame();
        auto& bear = game.engine().createObject("Bear-" + name);
        bear.setTag("Bear");
        bear.transform().setPosition(pet.transform().position());
        bear.addComponent<engine::BoxCollider>().layer = "Bear";  // what a chicken listens to
        game.frames(2);
        EXPECT_EQ(game.find(name) == nullptr, c.dies);
        EXPECT_EQ(game.logContains("  - " + name), c.dies);
        game.engine().destroy(bear);
        if (auto* left = game.find(name)) game.engine().destroy(*left);
        game.frame();
    }
    game.level().isDogAvailable = false;
    EXPECT_TRUE(game.logContains("Dead! "));
}

TEST_F(FieldAnimals, DebugKeyKillsEveryAnimalUnlessTheLevelIsOver) {
    PetManager& hen = spawn("Chicken", "Hen", -2, 0);
    PetManager& cow = spawn("Cow", "Daisy", 2, 0);
    game.frame();
    game.level().gameIsFinished = true;
    game.key(engine::Key::D);
    EXPECT_FALSE(hen.deathState);
    game.level().gameIsFinished = false;
    game.key(engine::Key::D);
    EXPECT_TRUE(hen.deathState);
    EXPECT_TRUE(cow.deathState);
    EXPECT_FALSE(hen.wanderState);
    game.seconds(1);
    EXPECT_EQ(game.find("Hen"), nullptr);
    EXPECT_EQ(game.find("Daisy"), nullptr);
}

TEST_F(FieldAnimals, HiddenBarStillGetsHungryAndEats) {
    std::ifstream in(std::string(FARM_TEST_ASSET_DIR) + "/templates/Chicken.json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "\"type\": \"PetManager\",";
    const auto at = json.find(key);
    ASSERT_NE(at, std::string::npos);
    json.insert(at + key.size(), " \"showHungerbar\": false,");
    game.addTemplate("QuietHen", json);

    patch(0.5f, 0);
    PetManager& hen = spawn("QuietHen", "Hen");
    EXPECT_FALSE(hen.hungerBarUI->activeSelf());
    hen.visitsBeforeEat = 3;
    ASSERT_TRUE(runUntil([&] { return hen.eatState; }, 3));
    EXPECT_EQ(hen.visitsBeforeEat, 5);
}
