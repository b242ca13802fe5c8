// The scene's state slots: one value per type, made on first use, kept while
// the scene runs and dropped when the next scene loads (objects that survive
// the load see fresh values).
#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "support/test_game.hpp"

namespace {

struct Counter {
    int value = 7;
};
struct Other {
    int value = 0;
};

}  // namespace

TEST(SceneState, SlotsAreMadeOnFirstUseKeptAndDroppedOnTheNextLoad) {
    TestGame game;
    const std::string empty =
        R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})";
    game.addScene("A", empty);
    game.addScene("B", empty);
    game.load("A");
    engine::Scene& scene = game.engine().scene();
    EXPECT_EQ(scene.findState<Counter>(), nullptr);
    EXPECT_EQ(scene.state<Counter>().value, 7);
    scene.state<Counter>().value = 12;
    scene.state<Other>().value = 3;
    game.frames(3);
    ASSERT_NE(scene.findState<Counter>(), nullptr);
    EXPECT_EQ(scene.findState<Counter>()->value, 12);
    EXPECT_EQ(scene.state<Other>().value, 3);

    for (const char* next : {"B", "B"}) {  // another scene, then a reload
        SCOPED_TRACE(next);
        game.engine().scenes().load(next);
        game.frame();
        EXPECT_EQ(scene.findState<Counter>(), nullptr);
        EXPECT_EQ(scene.findState<Other>(), nullptr);
        scene.state<Counter>().value = 99;
    }
}
