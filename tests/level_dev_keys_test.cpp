// The developer keys on the shipped levels: R reloads once, wherever the
// level stands, and B brings a bear on any level, those without bears too.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.hpp"
#include "support/test_game.hpp"

namespace {

// Each level load says how many missions it has.
int levelLoads(TestGame& game) {
    const auto& lines = game.engine().log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.text.find("missions in this level.") != std::string::npos;
    }));
}

}  // namespace

TEST(DeveloperKeys, OneRIsOneReloadInPlayAndOnThePausePage) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "in play");
        TestGame game;
        game.load("GameLevel-01");
        game.startLevel();
        game.seconds(1);
        if (paused) game.tapObject("PauseBtn");
        game.seconds(0.5f);
        const int before = levelLoads(game);
        // A person's key stays down for a few frames.
        game.engine().input().beginFrame();
        game.engine().input().keyPress(engine::Key::R);
        game.engine().step(game.frameTime());
        game.frames(6);
        game.engine().input().beginFrame();
        game.engine().input().keyRelease(engine::Key::R);
        game.engine().step(game.frameTime());
        game.seconds(0.5f);
        EXPECT_EQ(levelLoads(game), before + 1);
    }
}

TEST(DeveloperKeys, BBringsABearOnEveryLevel) {
    for (const char* level :
         {"GameLevel-01", "GameLevel-02", "GameLevel-03", "GameLevel-04", "GameLevel-06"}) {
        SCOPED_TRACE(level);
        TestGame game;
        game.load(level);
        game.startLevel();
        game.seconds(0.5f);
        game.key(engine::Key::B);
        game.seconds(4);  // the shadow grows for about 3.3 s
        EXPECT_NE(game.find("Bear"), nullptr);
        EXPECT_FALSE(game.logContains("no bear comes"));
    }
}
