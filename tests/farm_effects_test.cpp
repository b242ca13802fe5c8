// Visual effects: the size pulse and the sprite-sheet animator.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/atlas_texture_animator.hpp"
#include "effects/first_cell_hold.hpp"
#include "effects/size_animator.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "farm_scenes.hpp"
#include "support/test_game.hpp"

TEST(FarmSizePulse, PeaksAtOnePointTwoAndReturnsExactly) {
    TestGame game;
    game.addScene("Pulse", farm_test::farmScene(
                               {farm_test::camera(),
                                R"({"name": "Mill", "components": [{"type": "SizeAnimator"}]})"}));
    game.load("Pulse");
    auto& t = game.find("Mill")->transform();

    float peakY = 0, posAtPeakY = 0, peakX = 0;
    bool returned = false;
    for (int i = 0; i < 120 && !returned; ++i) {
        game.frame();
        const engine::Vec3 s = t.localScale();
        if (s.y > peakY) {
            peakY = s.y;
            posAtPeakY = t.localPosition().y;
        }
        peakX = std::max(peakX, s.x);
        if (peakX > 1.1f && s.x <= 1) {
            // The width comes back last: the whole pulse is over.
            returned = true;
            EXPECT_EQ(s.x, 1.0f);
            EXPECT_EQ(s.y, 1.0f);
            EXPECT_EQ(t.localPosition().y, 0.0f);
        }
    }
    EXPECT_TRUE(returned);
    EXPECT_FLOAT_EQ(peakY, 1.2f);
    EXPECT_NEAR(posAtPeakY, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(peakX, 1.2f);

    // And it goes on bouncing.
    float again = 0;
    for (int i = 0; i < 60; ++i) {
        game.frame();
        again = std::max(again, t.localScale().y);
    }
    EXPECT_FLOAT_EQ(again, 1.2f);
}

namespace {

// Stands in for the bear's cage hold.
class HeldByCage final : public engine::Component, public game::FirstCellHold {
public:
    bool trapped = false;
    bool holdsFirstCell() const override { return trapped; }
};

engine::Vec2 offsetOf(TestGame& game, const std::string& name) {
    return game.find(name)->getComponent<engine::SpriteRenderer>()->material.textureOffset;
}

}  // namespace

TEST(FarmSpriteSheet, CellsRowByRowFromTheTopLeft) {
    TestGame game;
    game.addScene(
        "Sheet", farm_test::farmScene({farm_test::camera(),
                                       R"({"name": "Hen", "components": [{"type": "SpriteRenderer"},
                                    {"type": "AtlasTextureAnimator"}]})"}));
    game.load("Sheet");
    // 3 x 3 cells at 16 a second: frames at 60 fps give cell floor(n * 16 / 60) mod 9.
    struct Case {
        int frame;
        float u, v;
    };
    const Case cases[] = {{2, 0, 2 / 3.0f},
                          {16, 1 / 3.0f, 1 / 3.0f},  // cell 4, the centre
                          {31, 2 / 3.0f, 0},         // cell 8, bottom right
                          {35, 0, 2 / 3.0f}};        // the loop starts again after 0.5625 s
    int at = 0;
    for (const Case& c : cases) {
        game.frames(c.frame - at);
        at = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(offsetOf(game, "Hen").x, c.u, 1e-5f);
        EXPECT_NEAR(offsetOf(game, "Hen").y, c.v, 1e-5f);
    }
    auto* renderer = game.find("Hen")->getComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(renderer->material.textureScale.x, 1 / 3.0f, 1e-6f);

    game.component<game::AtlasTextureAnimator>("Hen")->stopAnimation = true;
    game.frames(3);
    EXPECT_EQ(offsetOf(game, "Hen"), (engine::Vec2{0, 0}));  // the bottom-left cell
}

TEST(FarmSpriteSheet, TrappedBearHoldsTheFirstCell) {
    TestGame game;
    game.addScene("Sheet", farm_test::farmScene({farm_test::camera(),
                                                 R"({"name": "Bear", "tag": "Bear", "components": [
                                    {"type": "SpriteRenderer"}, {"type": "AtlasTextureAnimator"}]})",
                                                 R"({"name": "Cow", "components": [
                                    {"type": "SpriteRenderer"}, {"type": "AtlasTextureAnimator"}]})"}));
    game.load("Sheet");
    game.find("Bear")->addComponent<HeldByCage>().trapped = true;
    game.find("Cow")->addComponent<HeldByCage>().trapped = true;  // not a bear: never held
    game.frames(16);
    EXPECT_NEAR(offsetOf(game, "Bear").x, 0, 1e-6f);
    EXPECT_NEAR(offsetOf(game, "Bear").y, 2 / 3.0f, 1e-5f);
    EXPECT_NEAR(offsetOf(game, "Cow").x, 1 / 3.0f, 1e-5f);

    game.find("Bear")->getComponent<HeldByCage>()->trapped = false;
    game.frame();  // frame 17: cell 4 again
    EXPECT_NEAR(offsetOf(game, "Bear").x, 1 / 3.0f, 1e-5f);
}

// The base is taken 0.1 s after the start, so a scale set meanwhile counts;
// switched off, the pulse finishes its cycle and waits, and switched on again
// it bounces from the same base at once.
TEST(FarmSizePulse, BaseTakenLateAndCyclesPauseWhileDisabled) {
    TestGame game;
    game.addScene("Pulse", farm_test::farmScene({farm_test::camera(),
                                                 R"({"name": "Mill", "scale": [2, 2, 1],
                                    "components": [{"type": "SizeAnimator"}]})"}));
    game.load("Pulse");
    auto& t = game.find("Mill")->transform();
    auto* pulse = game.component<game::SizeAnimator>("Mill");
    game.frame();
    t.setLocalScale({1.5f, 1.5f, 1});
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        game.frame();
        peak = std::max(peak, t.localScale().y);
    }
    EXPECT_FLOAT_EQ(peak, 1.8f);

    pulse->setEnabled(false);
    game.seconds(1.5f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(t.localScale().y, 1.5f);
    game.seconds(1);
    EXPECT_FLOAT_EQ(t.localScale().y, 1.5f);  // no new cycle

    pulse->setEnabled(true);
    game.frames(2);
    EXPECT_GT(t.localScale().y, 1.5f);  // the waiting request starts one at once
}

TEST(FarmSpriteSheet, SheetWithoutCellsOrWithTooManyStopsTheLoad) {
    struct Case {
        const char* field;
        const char* tiles;
    };
    const Case cases[] = {{"AtlasTextureAnimator.tileX", R"("tileX": 0, "tileY": 3)"},
                          {"AtlasTextureAnimator.tileY", R"("tileX": 4, "tileY": -1)"},
                          // 65536 x 65536 cells would overflow the cell count.
                          {"tileY", R"("tileX": 65536, "tileY": 65536)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TestGame game;
        game.addScene("Sheet", farm_test::farmScene(
                                   {R"({"name": "Hen", "components": [{"type": "SpriteRenderer"},
                               {"type": "AtlasTextureAnimator", )" +
                                    std::string(c.tiles) + "}]}"}));
        try {
            game.load("Sheet");
            ADD_FAILURE() << "the load went through";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.object(), "Hen");
            EXPECT_EQ(e.field(), c.field);
        }
    }
}

// A level opened after another has run (a retry, or the next level from the
// map) starts its sheets at its own clock: while its start panel holds the
// clock still, every animal shows a cell inside its sheet. A sheet started
// on the old scene's clock showed a cell left of the sheet, and the desktop
// renderer then dropped every sprite drawn with it from the same picture page.
TEST(FarmSpriteSheet, ALevelOpenedAfterAnotherShowsCellsInsideItsSheets) {
    TestGame game;
    game.load("GameLevel-07");
    game.startLevel();
    game.seconds(0.5f);
    game.load("GameLevel-07");
    game.seconds(1);
    int sheets = 0;
    for (const auto& object : game.engine().scene().objects()) {
        auto* sheet = object->getComponent<game::AtlasTextureAnimator>();
        auto* renderer = object->getComponent<engine::SpriteRenderer>();
        if (!sheet || !renderer) continue;
        ++sheets;
        SCOPED_TRACE(object->name());
        EXPECT_FLOAT_EQ(sheet->startTime, 0);
        const engine::Vec2 at = renderer->material.textureOffset;
        EXPECT_GE(at.x, 0);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.x + renderer->material.textureScale.x, 1 + 1e-5f);
        EXPECT_LE(at.y + renderer->material.textureScale.y, 1 + 1e-5f);
    }
    EXPECT_GE(sheets, 2);  // the level's two chickens
}
