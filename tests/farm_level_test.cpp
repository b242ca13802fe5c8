// The first farm level as shipped: its animals live on grass alone.
#include <gtest/gtest.h>

#include "support/test_game.hpp"

TEST(FarmLevel, WithoutGrassEveryAnimalStarvesWithinTwoMinutes) {
    TestGame game(5);
    game.load("GameLevel-01");
    game.startLevel();
    auto& scene = game.engine().scene();
    ASSERT_GE(scene.countWithTag("Chicken"), 2);
    ASSERT_GE(scene.countWithTag("Cow"), 1);
    game.seconds(120);
    EXPECT_EQ(scene.countWithTag("Chicken"), 0);
    EXPECT_EQ(scene.countWithTag("Cow"), 0);
    EXPECT_TRUE(game.logContains("Cow-1 has died."));
}
