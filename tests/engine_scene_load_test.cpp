// Scene loads: asked for during a frame, done at its end; the old scene's
// objects and routines go, objects marked to survive keep their state.
#include <gtest/gtest.h>

#include "engine/scene_error.hpp"
#include "engine/scene_loader.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

using Events = std::vector<std::string>;

namespace {

// Counts its own frames in a routine; asks for `next` to load at frame `loadAt`.
class Ticker final : public engine::Component {
public:
    static void describe(engine::Fields<Ticker>& f) {
        f.field("next", &Ticker::next).field("loadAt", &Ticker::loadAt);
    }
    std::string next;
    int loadAt = -1;
    int ticks = 0;
    void start() override { startRoutine(tick()); }
    void update() override {
        if (static_cast<int>(time().frameCount()) == loadAt) scenes().load(next);
    }
    engine::Routine tick() {
        for (;;) {
            ++ticks;
            log().info("tick " + gameObject().name());
            co_await engine::nextFrame();
        }
    }
};

struct SceneLoads : ::testing::Test {
    TestGame game{1, false, [](engine::ComponentRegistry& r) {
                      registerProbes(r);
                      r.add<Ticker>("Ticker");
                  }};

    void SetUp() override {
        game.addScene("First", R"({"objects": [
            {"name": "Old", "components": [{"type": "Ticker", "next": "Second", "loadAt": 3}]},
            {"name": "Keeper", "survivesLoad": true, "components": [
                {"type": "Ticker"}, {"type": "Probe", "label": "K", "logUpdates": false}]}]})");
        game.addScene("Second", R"({"objects": [
            {"name": "New", "components": [{"type": "Probe", "label": "N", "logUpdates": false}]}]})");
        game.load("First");
    }

    int ticksOf(const std::string& name) {
        int n = 0;
        for (const auto& line : game.engine().log().lines()) n += line.text == "tick " + name;
        return n;
    }
};

}  // namespace

TEST_F(SceneLoads, LoadTakesEffectAtTheEndOfTheFrame) {
    game.frames(3);
    EXPECT_EQ(game.engine().scenes().activeName(), "Second");
    EXPECT_EQ(game.findAny("Old"), nullptr);
    EXPECT_NE(game.find("New"), nullptr);
    EXPECT_FLOAT_EQ(game.engine().time().timeSinceLevelLoad(), 0);
    // Old's routine stepped in frames 1-3 and never again.
    game.frames(5);
    EXPECT_EQ(ticksOf("Old"), 3);
}

TEST_F(SceneLoads, SurvivorKeepsItsStateAndRoutinesAndHearsTheLoad) {
    game.frames(3);
    auto* keeper = game.component<Ticker>("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->ticks, 3);
    game.frames(2);
    EXPECT_EQ(keeper->ticks, 5);
    // Everyone live after the load hears of it, the survivor too; the survivor starts once.
    EXPECT_EQ(probeEvents(game, "sceneLoaded"),
              (Events{"K sceneLoaded", "K sceneLoaded", "N sceneLoaded"}));
    EXPECT_EQ(probeEvents(game, "start"), (Events{"K start", "N start"}));
    EXPECT_EQ(probeEvents(game, "destroy"), (Events{}));
}

TEST_F(SceneLoads, SceneOutsideTheBuildListIsRefusedWithAnError) {
    game.engine().scenes().setBuildList({"First", "Second"});
    game.engine().scenes().load("Nowhere");
    game.frame();
    EXPECT_EQ(game.engine().scenes().activeName(), "First");
    EXPECT_NE(game.find("Old"), nullptr);
    EXPECT_TRUE(game.logContains("Nowhere"));
    EXPECT_EQ(game.engine().scenes().activeBuildIndex(), 0);
}

// Without a build list any scene of the folder may load, but only by its
// plain name: a path would reach files outside the asset folder.
TEST_F(SceneLoads, ScenesAndTemplatesAreFoundOnlyByPlainNames) {
    engine::SceneLoader& loader = game.engine().loader();
    ASSERT_TRUE(loader.hasScene("GameLevel-01"));
    ASSERT_TRUE(loader.hasTemplate("Egg"));
    for (const char* path : {"../scenes/GameLevel-01", "./GameLevel-01", "/etc/passwd", "a\\b",
                             "GameLevel-01/..", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(loader.hasScene(path));
        EXPECT_FALSE(loader.hasTemplate(std::string("../templates/") + path));
        EXPECT_THROW(loader.loadScene(path), engine::SceneError);
    }
    EXPECT_FALSE(loader.hasTemplate("../templates/Egg"));
}

TEST_F(SceneLoads, ReloadBuildsTheActiveSceneAfresh) {
    game.frames(1);
    engine::ObjectRef old = game.find("Old")->ref();
    game.engine().scenes().reloadActive();
    game.frame();
    EXPECT_FALSE(old);
    ASSERT_NE(game.find("Old"), nullptr);
    EXPECT_EQ(game.component<Ticker>("Old")->ticks, 0);  // not started yet: a new copy
}
