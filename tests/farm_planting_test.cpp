// Planting grass with well water, and refilling the well for money.
#include <gtest/gtest.h>

#include "effects/size_animator.hpp"
#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/text_label.hpp"
#include "farm_scenes.hpp"
#include "field/well_controller.hpp"
#include "goods/product_picture.hpp"
#include "goods/truck_manager.hpp"
#include "level/game_controller.hpp"
#include "level/pause_manager.hpp"
#include "support/test_game.hpp"

using game::WellController;

namespace {

// Presses points on a small field and checks what each press grows and uses up: a planted patch
// takes one unit of the well's water, and a well that is empty or refilling refuses. The tests act
// through press() or a tap on the well, then read the outcome from the scene, the well, the level
// state and the sounds played. The fixture loads a default field before each test, and a test that
// needs other starting money calls build() again first. Water and money carry over from step to
// step within a test, so the order of steps matters.
class Planting : public ::testing::Test {
protected:
    void SetUp() override { build(""); }
    void TearDown() override {
        game.level().isPaused = false;
        game.level().truckLoadPanelIsActive = false;
    }

    // The planting rectangle's top is 1.5 here so that its edges are whole
    // design pixels and a press lands on them exactly.
    void build(const std::string& controllerFields) {
        // The fields are spliced in as JSON text, so a string that is not empty has to end with a
        // comma. Adding Field a second time replaces the scene that SetUp built.
        game.addScene(
            "Field",
            farm_test::farmScene(
                {farm_test::camera(),
                 farm_test::gameController("\"plantLimitUp\": 1.5, " + controllerFields),
                 farm_test::storehouse(), farm_test::well(-6, 2), farm_test::plantingInput()}));
        game.load("Field");
        game.frame();
    }

    void press(float x, float y) {
        game.pressAt(x, y);
        game.releaseAt(x, y);
    }

    int patches() { return game.engine().scene().countWithTag("Food"); }
    WellController& well() { return *game.component<WellController>("Well"); }

    int soundsNamed(const std::string& clip) {
        int n = 0;
        // Each match adds 1. The count covers the whole test so far, so a sound from an earlier
        // step is still in it.
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    }

    TestGame game{3};
};

}  // namespace

TEST_F(Planting, FivePatchesEmptyTheWellAndTheSixthIsRefused) {
    // x runs from -3 to 1 and each press uses one unit of water, taking the well from 5 to 0.
    for (int i = 0; i < 5; ++i) press(-3 + i, 0);
    EXPECT_EQ(patches(), 5);
    EXPECT_EQ(well().currentCapacity, 0);
    auto* first = game.engine().scene().findWithTag("Food");
    EXPECT_EQ(first->name(), "Grass");
    EXPECT_FLOAT_EQ(first->transform().position().z, -0.05f);

    game.seconds(1);  // the planting sound has finished, so the refusal is heard
    press(2.5f, 0);
    EXPECT_EQ(patches(), 5);
    EXPECT_EQ(soundsNamed("sfx_empty"), 1);
    EXPECT_NE(game.find("RedArrow"), nullptr);
    game.seconds(2.1f);
    EXPECT_EQ(game.find("RedArrow"), nullptr);
    // 75 starting money pays for a refill: the price shows.
    EXPECT_NE(game.find("PriceHolder"), nullptr);
}

TEST_F(Planting, EdgesOfTheRectanglePlantAndOutsideDoesNot) {
    struct Case {
        float x, y;
        bool plants;
    };
    // The field spans -4 to 4 across and -2 to 1.5 up, edges included; the refused points lie a
    // quarter unit beyond. Three cases plant, so the five units of water cannot run out and hide a
    // wrong edge.
    const Case cases[] = {{-4, -2, true},    {4, 1.5f, true},   {4, -2, true},
                          {4.25f, 0, false}, {0, 1.75f, false}, {0, -2.25f, false}};
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        press(c.x, c.y);
        expected += c.plants;
        EXPECT_EQ(patches(), expected);
        // The input's own object follows the pointer over the field.
        const engine::Vec3 at = game.find("PlantingInput")->transform().position();
        EXPECT_NEAR(at.x, c.x, 1e-4f);
        EXPECT_NEAR(at.y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(at.z, -0.1f);
    }
}

// Only the field's creatures and grass let a press through; a product, a
// cage, the well and anything else with a collider (a HUD button, a panel, a
// building: untagged here) keep it off the field.
TEST_F(Planting, PressPlantsOnlyOnTheFieldItsCreaturesOrGrass) {
    struct Case {
        const char* tag;
        bool plants;
    };
    const Case cases[] = {{"Product", false},  {"Cage", false},   {"Well", false},
                          {"Untagged", false}, {"Chicken", true}, {"Food", true}};
    int expected = 0;
    // Steps of 1.4 put the six blockers from -3.5 to 3.5, inside the planting limits, so the tag
    // alone decides the outcome.
    float x = -3.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto& blocker = game.engine().createObject(std::string("Blocker-") + c.tag);
        blocker.setTag(c.tag);
        blocker.transform().setPosition({x, 0, -0.5f});
        blocker.addComponent<engine::BoxCollider>();
        game.frame();
        press(x, 0);
        expected += c.plants;
        // The Food blocker is counted by patches() too: in its round expected is 2 and the count
        // is 3.
        EXPECT_EQ(patches(), expected + (std::string(c.tag) == "Food" ? 1 : 0));
        x += 1.4f;
    }
    EXPECT_EQ(well().currentCapacity, 5 - expected);
}

TEST_F(Planting, PausedTruckPanelOpenOrLevelOverIgnoresPresses) {
    game.level().isPaused = true;
    press(0, 0);
    game.level().isPaused = false;
    game.level().truckLoadPanelIsActive = true;
    press(1, 0);
    game.level().truckLoadPanelIsActive = false;
    game.level().gameIsFinished = true;
    press(-1, 0);
    EXPECT_EQ(patches(), 0);
    // These presses are dropped silently, unlike a refusal for lack of water, which makes a sound.
    EXPECT_EQ(soundsNamed("sfx_empty"), 0);
}

TEST_F(Planting, RefillCostsThePriceAndTakesFiveSeconds) {
    build("\"startingMoney\": 25,");
    for (int i = 0; i < 5; ++i) press(-3 + i, 0);
    ASSERT_EQ(well().currentCapacity, 0);
    game.frame();
    ASSERT_TRUE(well().canRecharge);

    game.tapObject("Well");
    EXPECT_EQ(game.level().money(), 0);
    EXPECT_TRUE(well().isRecharging);
    EXPECT_TRUE(game.component<game::SizeAnimator>("Well")->enabled());

    game.seconds(3);
    EXPECT_GT(well().currentCapacity, 1);
    EXPECT_LT(well().currentCapacity, 5);
    press(0, -1);  // refused while refilling, even with water in the well
    EXPECT_EQ(patches(), 5);
    EXPECT_EQ(soundsNamed("sfx_empty"), 1);

    game.seconds(2.1f);
    EXPECT_FALSE(well().isRecharging);
    EXPECT_EQ(well().currentCapacity, 5);
    EXPECT_FALSE(game.component<game::SizeAnimator>("Well")->enabled());
    press(0, -1);
    EXPECT_EQ(patches(), 6);
}

TEST_F(Planting, WellWithWaterLeftRefusesARefill) {
    game.tapObject("Well");
    EXPECT_EQ(game.level().money(), 75);
    EXPECT_FALSE(well().isRecharging);
    EXPECT_EQ(soundsNamed("sfx_not_possible"), 1);
}

TEST_F(Planting, WaterBarFollowsTheWater) {
    // Reads the scale anew on each call, since it changes between the checks.
    auto bar = [&] { return well().wellProgressBar->transform().localScale(); };
    EXPECT_FLOAT_EQ(bar().y, 0.8f);
    press(-3, 0);
    press(-2, 0);
    game.frame();
    // Two of five units are gone, so the height is 0.8 * 3 / 5 = 0.48 while the width stays as it
    // was.
    EXPECT_FLOAT_EQ(bar().y, 0.8f * 3 / 5);
    EXPECT_FLOAT_EQ(bar().x, 0.15f);
    for (int i = 0; i < 3; ++i) press(-1 + i, 0);
    game.frame();
    EXPECT_FLOAT_EQ(bar().y, 0);
}

TEST_F(Planting, PriceShowsOnlyWhileARefillIsPossible) {
    build("\"startingMoney\": 24,");
    EXPECT_EQ(game.find("PriceHolder"), nullptr);
    EXPECT_EQ(game.component<engine::TextLabel>("Price")->text, "25");
    for (int i = 0; i < 5; ++i) press(-3 + i, 0);
    game.frame();
    EXPECT_EQ(game.find("PriceHolder"), nullptr);  // empty but unaffordable
    game.level().earn(1);                          // 25
    game.frame();
    EXPECT_NE(game.find("PriceHolder"), nullptr);
    game.tapObject("Well");
    game.frame();
    EXPECT_EQ(game.find("PriceHolder"), nullptr);  // refilling: water above 0
}

TEST_F(Planting, SecondTapOnTheWellWithinTwoAndAHalfSecondsIsIgnored) {
    game.tapObject("Well");  // water left: refused
    EXPECT_EQ(soundsNamed("sfx_not_possible"), 1);
    game.seconds(2);
    game.tapObject("Well");  // locked: not even the refusal sound
    EXPECT_EQ(soundsNamed("sfx_not_possible"), 1);
    // 2 and 0.5 seconds add up to the lock started by the first tap; the ignored tap in between
    // has not extended it.
    game.seconds(0.5f);
    game.tapObject("Well");
    EXPECT_EQ(soundsNamed("sfx_not_possible"), 2);
}

// A good's hit area takes a finger's width around its picture: a press inside
// it, even off the picture, takes the good and plants nothing; just outside
// it the press plants.
TEST_F(Planting, APressInAGoodsHitAreaTakesTheGoodAndPlantsOnlyOutsideIt) {
    auto& egg = game.engine().instantiate(engine::TemplateRef{"Egg"}, {0, 0, -0.75f}, {0, 180, 0});
    egg.setName("PetProduct-1");
    game.seconds(1);  // it hops aside and settles
    engine::Vec3 min, max;
    egg.getComponent<engine::BoxCollider>()->worldBounds(min, max);
    const float cx = (min.x + max.x) / 2, cy = (min.y + max.y) / 2, half = (max.x - min.x) / 2;
    const engine::ObjectRef picture = egg.getComponent<game::ProductPicture>()->picture;
    ASSERT_TRUE(picture);
    ASSERT_GT(half, picture->transform().localScale().x / 2 + 0.2f)
        << "the area reaches beyond the picture";

    press(cx + half + 0.05f, cy);  // beside the area: grass
    EXPECT_EQ(patches(), 1);
    press(cx + half - 0.05f, cy);  // inside it, off the picture: the egg
    EXPECT_EQ(patches(), 1);
    EXPECT_EQ(game.level().storehouse.items().size(), 1u);
    EXPECT_EQ(well().currentCapacity, 4);
}
