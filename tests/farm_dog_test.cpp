// The dog: it walks the field and does nothing else; only buying it (the
// level's flag) protects the chickens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "farm_scenes.hpp"
#include "field/bear_manager.hpp"
#include "field/dog_manager.hpp"
#include "level/game_controller.hpp"
#include "support/test_game.hpp"

using game::DogManager;

namespace {

// Puts a dog on the field and checks that its presence alone changes nothing for the other
// animals. The dog is part of the scene's own JSON, so it is there from the load on, while the hen
// and the bear are added by the test that needs them. One test follows the dog frame by frame for
// three minutes; the other sets a bear on a hen while the dog is around.
const char* kDogInTheScene = R"({"name": "Rex", "tag": "Dog", "position": [1, 1, -0.1],
    "rotation": [0, 180, 0],
    "components": [{"type": "SpriteRenderer"}, {"type": "AtlasTextureAnimator"},
                   {"type": "DogManager", "wanderMat": {"texture": "dog_walk"}}]})";

class FieldDog : public ::testing::Test {
protected:
    void SetUp() override {
        game.addScene("Field", farm_test::farmScene({farm_test::camera(), farm_test::storehouse(),
                                                     farm_test::gameController(), kDogInTheScene}));
        game.load("Field");
    }
    TestGame game{17};
};

}  // namespace

TEST_F(FieldDog, WalksWithoutRestAndNeverEatsLaysOrStarves) {
    auto* dog = game.component<DogManager>("Rex");
    ASSERT_NE(dog, nullptr);
    auto& t = dog->transform();
    int walks = 0, longestWalk = 0, walkFrames = 0, idleFrames = 0;
    float travelled = 0;
    for (int f = 0; f < 180 * 60; ++f) {
        const engine::Vec3 before = t.position();
        game.frame();
        travelled += engine::Vec3::distance(before, t.position());
        const engine::Vec3 p = t.position();
        ASSERT_GE(p.x, -4.0f);
        ASSERT_LE(p.x, 4.0f);
        ASSERT_GE(p.y, -2.0f);
        ASSERT_LE(p.y, 1.8f);
        // Depth follows the height the dog had before this frame's step: at y = 1 it is -0.1 +
        // 0.01 = -0.09, so a dog higher up the field has a larger z.
        ASSERT_NEAR(p.z, -0.1f + before.y / 100, 1e-5f);
        if (dog->wanderState) {
            ++walkFrames;
        } else {
            ++idleFrames;
            ++walks;
            // A walk is measured when the idle frame after it arrives, so one still under way when
            // the loop ends is not counted.
            longestWalk = std::max(longestWalk, walkFrames);
            walkFrames = 0;
        }
    }
    EXPECT_GT(walks, 45);  // three minutes of walks of at most 4 s
    // Four seconds are 240 frames, with one more allowed for the frame in which the walk ends.
    EXPECT_LE(longestWalk, 4 * 60 + 1);
    EXPECT_EQ(idleFrames, walks);  // one frame between walks, never a rest
    EXPECT_GT(travelled, 100);
    EXPECT_EQ(game.engine().scene().countWithTag("Product"), 0);
    EXPECT_NE(game.find("Rex"), nullptr);
}

TEST_F(FieldDog, ADogThatWasNotBoughtProtectsNoChicken) {
    game.frame();
    // A dog object in the scene does not set the flag.
    EXPECT_FALSE(game.level().isDogAvailable);
    auto& hen =
        game.engine().instantiate(engine::TemplateRef{"Chicken"}, {-2, 0, -0.1f}, {0, 180, 0});
    hen.setName("Hen");
    auto& bear =
        game.engine().instantiate(engine::TemplateRef{"Bear"}, {-2, 0, -0.1f}, {0, 180, 0});
    // Without a pace the bear stays on the hen's spot, so the touch does not depend on where it
    // would wander.
    bear.getComponent<game::BearManager>()->speed = 0;
    game.frames(3);
    EXPECT_EQ(game.find("Hen"), nullptr);
    EXPECT_NE(game.find("Rex"), nullptr);  // the bear does nothing to the dog
}
