// Bears on the field: the cage that taps raise and the bear breaks, the
// capture that turns the caged bear into goods, and which bear a tap cages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/atlas_texture_animator.hpp"
#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "farm_scenes.hpp"
#include "field/bear_manager.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/product_controller.hpp"
#include "level/game_controller.hpp"
#include "support/test_game.hpp"

using game::BearManager;
using game::GameController;

namespace {

// The field starts without a bear. Each test brings its own, so it decides the place and pace.
class FieldBears : public ::testing::Test {
protected:
    void SetUp() override {
        game.addScene("Field", farm_test::farmScene({farm_test::camera(), farm_test::storehouse(),
                                                     farm_test::gameController()}));
        game.load("Field");
        game.frame();
    }

    // The shipped bear at (x, y); a pace of 0 keeps it where it stands.
    BearManager& bring(float x, float y, float pace = 0) {
        auto& obj =
            game.engine().instantiate(engine::TemplateRef{"Bear"}, {x, y, -0.1f}, {0, 180, 0});
        obj.setName("Bear");
        auto& bear = *obj.getComponent<BearManager>();
        // Set before the bear's first frame, so a bear with pace 0 has not moved when the test
        // taps it.
        bear.speed = pace;
        // Set by hand because the bear is copied in directly. The capture test later checks that
        // the flag is cleared.
        game.level().isBearInTheScene = true;
        return bear;
    }

    // Taken from the collider's bounds and not from the cage's position, so a tap lands in the
    // middle of what it has to hit even if the box is offset.
    static engine::Vec3 cageCentre(const BearManager& bear) {
        engine::Vec3 min, max;
        bear.myCage->getComponent<engine::BoxCollider>()->worldBounds(min, max);
        return (min + max) * 0.5f;
    }

    void tapCage(const BearManager& bear) {
        const engine::Vec3 at = cageCentre(bear);
        game.tapAt(at.x, at.y);
    }

    // Eight taps, each 0.15 s after the last: well within one break.
    void tapQuickly(const BearManager& bear, int taps) {
        // A tap runs two frames itself, so with the seven here taps are 9 frames or 0.15 s apart.
        // That is above the tenth of a second under which a second tap is ignored.
        for (int i = 0; i < taps; ++i) {
            tapCage(bear);
            game.frames(7);
        }
    }

    engine::GameObject& henAt(engine::Vec3 p, const std::string& name) {
        auto& hen = game.engine().instantiate(engine::TemplateRef{"Chicken"}, p, {0, 180, 0});
        hen.setName(name);
        return hen;
    }

    int soundsNamed(const std::string& clip) {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    }

    // Projects the point to the screen and casts the camera's ray through it, as a tap would. The
    // answer is therefore the object the ray hits there, which need not be the one at that depth;
    // null means nothing was hit.
    engine::GameObject* hitAt(engine::Vec3 world) {
        const engine::Vec3 screen = game.engine().physics().worldToScreen(world);
        auto hit = game.engine().physics().raycastFromCamera({screen.x, screen.y});
        return hit ? hit->object : nullptr;
    }

    TestGame game{21};
};

}  // namespace

TEST_F(FieldBears, EightQuickTapsCaptureTheBearForGood) {
    BearManager& bear = bring(-1, 0);
    game.frames(3);
    // Each tap must raise the stage by exactly one, and the stage is read before the waiting
    // frames, so a skipped or doubled tap shows at once.
    for (int stage = 1; stage <= 8; ++stage) {
        tapCage(bear);
        EXPECT_EQ(bear.cageCurrentLevel, stage);
        game.frames(7);
    }
    EXPECT_TRUE(bear.capturedState);
    EXPECT_FALSE(game.level().isBearInTheScene);
    // The goods tag sits on the cage, the object that taps hit, while the bear's own collider is
    // switched off.
    EXPECT_TRUE(bear.myCage->compareTag("Product"));
    EXPECT_EQ(bear.myCage->name(), "Bear");
    EXPECT_TRUE(bear.getComponent<game::ProductController>()->enabled());
    EXPECT_FALSE(bear.getComponent<engine::BoxCollider>()->enabled());

    // Caught for good: no break, no more stages, no walking.
    const int breaks = soundsNamed("sfx_cage_break");
    // The bear was brought with pace 0. Giving it a real pace makes the unchanged position below
    // prove that capture stops it.
    bear.speed = 0.8f;
    const engine::Vec3 at = bear.transform().position();
    // An uncaught stage breaks within about two seconds, so five would show a break if capture had
    // not ended them.
    game.seconds(5);
    EXPECT_EQ(soundsNamed("sfx_cage_break"), breaks);
    EXPECT_EQ(bear.cageCurrentLevel, 8);
    EXPECT_EQ(bear.transform().position(), at);

    // Its last seconds on the field: the whole caged bear blinks.
    auto* body = bear.getComponent<engine::SpriteRenderer>();
    auto* cage = bear.myCage->getComponent<engine::SpriteRenderer>();
    // Waits for hidden first, then for shown, because the body starts out visible and the other
    // order would pass at once. Each wait is limited to 30 s of frames, and the assertion below
    // ends the test if the blink never comes.
    for (bool shown : {false, true}) {
        for (int f = 0; f < 60 * 30 && body->visible != shown; ++f) game.frame();
        ASSERT_EQ(body->visible, shown);
        game.frame();  // the cage follows within a frame
        EXPECT_EQ(cage->visible, shown);
    }

    // The caged bear is goods now: a tap sends it to the storehouse.
    tapCage(bear);
    ASSERT_EQ(game.level().storehouse.items().size(), 1u);
    EXPECT_EQ(game.level().storehouse.items()[0].product.value, 6);
    // Gives the goods time to leave the field before the count, which must find no object still
    // tagged "Bear".
    game.seconds(1);
    EXPECT_EQ(game.engine().scene().countWithTag("Bear"), 0);
}

TEST_F(FieldBears, SlowTappingIsUndoneAndTheFreedBearGoesOnAtFullPace) {
    BearManager& bear = bring(-3, -1.5f, 0.8f);
    game.frames(3);
    int highest = 0;
    for (int tap = 0; tap < 4; ++tap) {
        tapCage(bear);
        for (int f = 0; f < 150; ++f) {  // 2.5 s: the stage breaks first
            // Sampled before each frame, so the stage right after the tap is seen. A stage that
            // outlived its 2.5 s would be raised to 2 by the next tap and show up here.
            highest = std::max(highest, bear.cageCurrentLevel);
            game.frame();
        }
    }
    EXPECT_EQ(highest, 1);
    EXPECT_EQ(bear.cageCurrentLevel, 0);
    // Back at stage 0 everything the trap changed must be undone: the cage is hidden and the
    // bear's collider works again.
    EXPECT_FALSE(bear.isTrapped);
    EXPECT_FALSE(bear.myCage->getComponent<engine::SpriteRenderer>()->visible);
    EXPECT_TRUE(bear.getComponent<engine::BoxCollider>()->enabled());

    // Measures the straight distance between start and end, not the path walked, so the stretches
    // compared are kept short and equally long.
    auto moved = [&](float seconds) {
        const engine::Vec3 from = bear.transform().position();
        game.seconds(seconds);
        return engine::Vec3::distance(from, bear.transform().position());
    };
    const float free = moved(0.5f);
    tapCage(bear);
    const float trapped = moved(0.5f);
    EXPECT_GT(free, 0);
    // The trapped bear may still creep, but at less than a tenth of the free distance: after 0.4
    // units free, it must cover less than 0.04.
    EXPECT_LT(trapped * 10, free);
}

TEST_F(FieldBears, OnlyAFreeBearKillsTheChickensItTouches) {
    BearManager& bear = bring(0, 0);
    game.frames(3);
    tapCage(bear);
    ASSERT_TRUE(bear.isTrapped);
    henAt(bear.transform().position(), "Spared");
    game.frames(3);
    EXPECT_NE(game.find("Spared"), nullptr);
    // Removed before the cage breaks, so that "Caught" is the only hen placed for the freed bear.
    game.engine().destroy(*game.find("Spared"));

    game.seconds(2.1f);  // the only stage breaks
    ASSERT_FALSE(bear.isTrapped);
    henAt(bear.transform().position(), "Caught");
    game.frames(3);
    EXPECT_EQ(game.find("Caught"), nullptr);
    EXPECT_TRUE(game.logContains("  - Caught"));
}

TEST_F(FieldBears, OnlyChickenAndBearMakeAPairWhereAnimalsAndGoodsPileUp) {
    // The shipped animals and goods on one spot: nothing there listens to any of them.
    const engine::Vec3 spot{0.5f, -0.5f, -0.1f};
    henAt(spot, "Hen-1");
    henAt(spot, "Hen-2");
    // Two eggs, so that goods of the same kind are also tried against each other, as the two hens
    // are.
    for (const char* name : {"Cow", "Egg", "Egg", "Milk"}) {
        game.engine().instantiate(engine::TemplateRef{name}, spot, {0, 180, 0});
    }
    game.frames(3);
    EXPECT_EQ(game.engine().physics().overlappingPairs(), 0u);

    bring(spot.x, spot.y);
    // The hens disappear once caught and their pairs with them, so the highest count over the
    // frames is kept. Reading only the last frame could miss them.
    std::size_t most = 0;
    for (int i = 0; i < 3; ++i) {
        game.frame();
        most = std::max(most, game.engine().physics().overlappingPairs());
    }
    EXPECT_EQ(most, 2u);  // the bear with each hen
    EXPECT_EQ(game.find("Hen-1"), nullptr);
    EXPECT_EQ(game.find("Hen-2"), nullptr);
    EXPECT_TRUE(game.logContains("  - Hen-2"));
    // The cow stood on the same spot and must outlive the bear's arrival.
    EXPECT_NE(game.find("Cow"), nullptr);
}

TEST_F(FieldBears, TapsCloserThanATenthOfASecondCountOnce) {
    BearManager& bear = bring(0, 0);
    game.frames(3);
    tapCage(bear);
    tapCage(bear);  // two frames later
    EXPECT_EQ(bear.cageCurrentLevel, 1);
    // With the second tap's own two frames, the third comes 8 frames or about 0.13 s after it.
    // That is past the limit, whether the wait is measured from the counted tap or the ignored
    // one.
    game.frames(6);
    tapCage(bear);
    EXPECT_EQ(bear.cageCurrentLevel, 2);
}

TEST_F(FieldBears, ATapCagesOnlyTheBearWhoseCageItHits) {
    BearManager& left = bring(-2.5f, 0);
    BearManager& right = bring(2.5f, 0);
    game.frames(3);
    tapCage(left);
    EXPECT_EQ(left.cageCurrentLevel, 1);
    EXPECT_EQ(right.cageCurrentLevel, 0);
    game.frames(7);
    // Eight taps at 9 frames each, after the 9 since the left tap began, make 81 frames or 1.35 s.
    // The left bear's single stage must still hold then, so the last check also shows that no tap
    // on the right reached it.
    tapQuickly(right, 8);
    EXPECT_TRUE(right.capturedState);
    EXPECT_FALSE(left.capturedState);
    EXPECT_EQ(left.cageCurrentLevel, 1);
}

// The bear's volume is ten units deep; the cage in front of the bear must
// still be what a tap on the bear hits, hidden at stage 0 or shown.
TEST_F(FieldBears, TheCageTakesEveryTapOnTheBearAtEveryStage) {
    BearManager& bear = bring(1, -1);
    game.frames(3);
    auto* animator = bear.getComponent<game::AtlasTextureAnimator>();
    auto* cage = bear.myCage->getComponent<engine::SpriteRenderer>();
    for (int stage = 0; stage <= 8; ++stage) {
        SCOPED_TRACE(stage);
        // Sets the stage directly, which avoids the spacing of taps and their breaks and lets
        // every stage from 0 to 8 be examined in turn.
        bear.cageCurrentLevel = stage;
        game.frames(2);  // the animator sees the trap from the next frame on
        EXPECT_EQ(cage->visible, stage > 0);
        // The bear's collider is on only while it is free. Stage 0 is thus the hard case, where
        // the ray could meet the bear's deep box before the hidden cage.
        EXPECT_EQ(bear.getComponent<engine::BoxCollider>()->enabled(), stage == 0);
        if (stage > 0) {
            EXPECT_EQ(animator->index, 0);
        }
        engine::Vec3 min, max;
        bear.getComponent<engine::BoxCollider>()->worldBounds(min, max);
        // Makes sure the box really is as deep as the bear's reach; with a shallow one the ray
        // checks below would prove little.
        EXPECT_GE(max.z - min.z, bear.catchProximity);
        const engine::Vec3 body = bear.transform().position();
        // The body, the middle of the cage and a point off to the lower right, so the cage has to
        // cover the bear and not just its centre.
        for (engine::Vec3 p : {body, cageCentre(bear), body + engine::Vec3{0.3f, -0.3f, 0}}) {
            EXPECT_EQ(hitAt(p), bear.myCage.get()) << p.x << ", " << p.y;
        }
    }
    // Reaching stage 8 is enough for capture, even when no tap set it.
    EXPECT_TRUE(bear.capturedState);
}

TEST_F(FieldBears, CageStagesReadTheSheetRowByRowFromTheTopLeft) {
    BearManager& bear = bring(0, 0);
    game.frames(3);
    struct Case {
        int stage;
        float u, v;
    };
    // Stage n shows cell n - 1 of a 3 x 3 sheet. Rows count from the top while the v offset grows
    // from the bottom, so v is (2 - row) / 3. Stage 8 is cell 7, column 1 and row 2, which gives u
    // = 1/3 and v = 0.
    const Case cases[] = {
        {1, 0, 2 / 3.0f}, {3, 2 / 3.0f, 2 / 3.0f}, {4, 0, 1 / 3.0f}, {8, 1 / 3.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        bear.cageCurrentLevel = c.stage;
        game.frame();
        const auto& m = bear.myCage->getComponent<engine::SpriteRenderer>()->material;
        EXPECT_NEAR(m.textureOffset.x, c.u, 1e-5f);
        EXPECT_NEAR(m.textureOffset.y, c.v, 1e-5f);
        EXPECT_NEAR(m.textureScale.x, 1 / 3.0f, 1e-6f);
    }
}

TEST(FieldBearTemplate, ACageTheTapCannotReachStopsTheCopy) {
    struct Case {
        const char* cage;  // the cage child's fields
        const char* message;
    };
    // In the first case local z -0.3 turns into +0.3, so the cage ends at depth 0.2, behind the
    // bear at -0.1. In the second it stands in front, at -0.4, but has no tag, so only the tag
    // check can stop it.
    const Case cases[] = {// A 180-degree turn about y mirrors depth: local +z is in front.
                          {R"("tag": "Cage", "position": [0, 0, -0.3])", "in front of the bear"},
                          {R"("position": [0, 0, 0.3])", "tagged \"Cage\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TestGame game;
        // The case's fields are spliced into the cage child, so the two templates differ in
        // nothing else.
        game.addTemplate("Broken", std::string(R"({"object": {"name": "Broken", "tag": "Bear",
            "rotation": [0, 180, 0],
            "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider", "isTrigger": true},
              {"type": "BearManager", "myCage": {"ref": "Broken/Cage"}}],
            "children": [{"name": "Cage", )") +
                                       c.cage + R"(,
              "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider"}]}]}})");
        game.addScene("Field", farm_test::farmScene({farm_test::camera()}));
        game.load("Field");
        try {
            // The template and scene are set up outside the try block, so the error has to come
            // from making the copy. Its message must name the field "myCage" as well as the
            // reason.
            game.engine().instantiate(engine::TemplateRef{"Broken"}, {0, 0, -0.1f}, {0, 180, 0});
            ADD_FAILURE() << "copied";
        } catch (const engine::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("myCage"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
