// Grass patches: the growing sheet, the health stages and removal.
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "farm_scenes.hpp"
#include "field/grass_controller.hpp"
#include "support/test_game.hpp"

using game::GrassController;

namespace {

class GrassPatch : public ::testing::Test {
protected:
    void SetUp() override {
        game.addScene("Field", farm_test::farmScene({farm_test::camera()}));
        game.load("Field");
    }

    GrassController& plant(float health = 100) {
        auto& obj =
            game.engine().instantiate(engine::TemplateRef{"Grass"}, {0, 0, -0.05f}, {0, 180, 0});
        obj.setName("Grass");
        auto* grass = obj.getComponent<GrassController>();
        grass->health = health;
        return *grass;
    }

    engine::Material& look() {
        return game.findAny("Grass")->getComponent<engine::SpriteRenderer>()->material;
    }

    TestGame game{5};
};

}  // namespace

// At 16 frames a second the sheet reaches its last frame, the full-health
// stage, in 15 / 16 s and stays there.
TEST_F(GrassPatch, GrowsThroughTheSheetOnceAndStopsOnTheLastFrame) {
    GrassController& grass = plant();
    struct Case {
        float at;  // seconds since planting
        int frame;
        float u, v;
    };
    const Case cases[] = {{0.1f, 1, 0.25f, 0.75f},  // top row, left to right
                          {0.3f, 4, 0, 0.5f},       // second row
                          {0.9f, 14, 0.5f, 0},      // bottom row
                          {0.97f, 15, 0.75f, 0},
                          {1.5f, 15, 0.75f, 0},  // no wrap: it ended on frame 15
                          {3.0f, 15, 0.75f, 0}};
    float t = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        game.seconds(c.at - t);
        t = c.at;
        EXPECT_EQ(grass.index, c.frame);
        EXPECT_NEAR(look().textureOffset.x, c.u, 1e-6f);
        EXPECT_NEAR(look().textureOffset.y, c.v, 1e-6f);
        EXPECT_EQ(look().textureScale, (engine::Vec2{0.25f, 0.25f}));
    }
}

TEST_F(GrassPatch, HealthPicksTheStageOnceGrown) {
    GrassController& grass = plant();
    game.seconds(1.1f);
    struct Case {
        float health;
        float u, v;
    };
    const Case cases[] = {{100, 0.75f, 0},    {80, 0.75f, 0},     {79.9f, 0.75f, 0.25f},
                          {60, 0.75f, 0.25f}, {59, 0.75f, 0.5f},  {40, 0.75f, 0.5f},
                          {39, 0.75f, 0.75f}, {20, 0.75f, 0.75f}, {19.5f, 0, 0.75f},
                          {101, 0.75f, 0},  // richer grass (a deeper well's) shows full
                          {0.5f, 0, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        grass.health = c.health;
        game.frame();
        EXPECT_NEAR(look().textureOffset.x, c.u, 1e-6f);
        EXPECT_NEAR(look().textureOffset.y, c.v, 1e-6f);
    }
    ASSERT_NE(game.find("Grass"), nullptr);
    grass.health = 0;  // eaten down: gone at the end of this very frame
    game.frame();
    EXPECT_EQ(game.find("Grass"), nullptr);
}

TEST_F(GrassPatch, DesignerHealthAboveHundredKeepsTheGrownFrame) {
    plant(140);
    game.seconds(2);
    EXPECT_EQ(look().textureOffset, (engine::Vec2{0.75f, 0}));
}

// The first second belongs to the growing sheet, whatever the health.
TEST_F(GrassPatch, MealDuringTheFirstSecondWaitsForTheSheet) {
    GrassController& grass = plant();
    game.seconds(0.3f);
    grass.health = 60;
    game.seconds(0.3f);
    EXPECT_EQ(grass.index, 9);
    EXPECT_NEAR(look().textureOffset.y, 0.25f, 1e-6f);  // still growing, third row
    game.seconds(0.5f);
    EXPECT_EQ(look().textureOffset, (engine::Vec2{0.75f, 0.25f}));
}
