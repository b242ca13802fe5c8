// The demo scene from the asset folder: a tapped button reacts a second later,
// and the pause key holds that second still.
#include <gtest/gtest.h>

#include "engine/scene_manager.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "game/demo_bouncer.hpp"
#include "support/test_game.hpp"

TEST(EngineDemo, TapCountsAfterASecondAndPauseHoldsTheWait) {
    TestGame game;
    game.load("Demo");
    EXPECT_GE(game.engine().scenes().activeBuildIndex(), 0);  // listed in build.json
    auto* label = game.component<engine::TextLabel>("Counter");
    ASSERT_NE(label, nullptr);
    game.frame();

    game.tapObject("DemoButton");
    game.key(engine::Key::P);
    EXPECT_EQ(game.engine().time().timeScale(), 0);
    game.seconds(3);
    EXPECT_EQ(label->text, "Taps: 0");

    game.key(engine::Key::P);
    game.seconds(1);
    EXPECT_EQ(label->text, "Taps: 1");
    EXPECT_FLOAT_EQ(game.find("DemoButton")->transform().localScale().x, 2.2f);
    // The ball's first bounce takes 1.1 s of game time; the paused 3 s do not count.
    auto* ball = game.component<game::DemoBouncer>("Ball");
    EXPECT_EQ(ball->bounces, 0);
    game.seconds(0.2f);
    EXPECT_EQ(ball->bounces, 1);
}
