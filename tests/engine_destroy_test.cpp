// Destruction happens at the end of the frame (or after a delay of scaled
// time): until then the object is still found; afterwards references are empty.
#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

using Events = std::vector<std::string>;

namespace {

// Destroys the object named `victim` in the update of frame `atFrame`.
class Destroyer final : public engine::Component {
public:
    static void describe(engine::Fields<Destroyer>& f) {
        f.field("victim", &Destroyer::victim)
            .field("atFrame", &Destroyer::atFrame)
            .field("delay", &Destroyer::delay);
    }
    std::string victim;
    int atFrame = 1;
    float delay = 0;
    void update() override {
        if (static_cast<int>(time().frameCount()) != atFrame) return;
        if (engine::GameObject* o = scene().find(victim)) destroy(*o, delay);
    }
};

// Logs in each update whether it still finds the object named `watched`.
class Watcher final : public engine::Component {
public:
    static void describe(engine::Fields<Watcher>& f) { f.field("watched", &Watcher::watched); }
    std::string watched;
    void update() override {
        log().info("frame " + std::to_string(time().frameCount()) + " sees " + watched + ": " +
                   (scene().find(watched) ? "yes" : "no"));
    }
};

TestGame::Registration registration() {
    return [](engine::ComponentRegistry& r) {
        registerProbes(r);
        r.add<Destroyer>("Destroyer");
        r.add<Watcher>("Watcher", 10);  // after the destroyer
    };
}

std::vector<std::string> watcherLines(TestGame& game) {
    std::vector<std::string> out;
    for (const auto& line : game.engine().log().lines()) {
        if (line.text.rfind("frame ", 0) == 0) out.push_back(line.text);
    }
    return out;
}

}  // namespace

TEST(EngineDestroy, ObjectIsStillFoundInItsFrameAndGoneAfter) {
    TestGame game(1, false, registration());
    game.addScene("S", R"({"objects": [
        {"name": "Killer", "components": [{"type": "Destroyer", "victim": "Fox", "atFrame": 2}]},
        {"name": "Eye", "components": [{"type": "Watcher", "watched": "Fox"}]},
        {"name": "Fox", "components": [{"type": "Probe", "label": "Fox", "logUpdates": false}],
         "children": [{"name": "Tail", "components": [
            {"type": "Probe", "label": "Tail", "logUpdates": false}]}]}]})");
    game.load("S");
    engine::ObjectRef tail = game.find("Tail")->ref();
    game.frames(3);
    EXPECT_EQ(watcherLines(game),
              (Events{"frame 1 sees Fox: yes", "frame 2 sees Fox: yes", "frame 3 sees Fox: no"}));
    // The child goes with its parent, each onDestroy once.
    EXPECT_FALSE(tail);
    EXPECT_EQ(game.findAny("Tail"), nullptr);
    EXPECT_EQ(probeEvents(game, "destroy"), (Events{"Fox destroy", "Tail destroy"}));
}

TEST(EngineDestroy, DelayedDestructionCountsScaledTime) {
    TestGame game(1, false, registration());
    game.addScene("S", R"({"objects": [
        {"name": "Killer", "components": [
            {"type": "Destroyer", "victim": "Egg", "atFrame": 1, "delay": 1}]},
        {"name": "Egg"}]})");
    game.load("S");
    game.frames(30);  // the call in frame 1, then 29 frames counted
    game.engine().time().setTimeScale(0);
    game.seconds(5);
    EXPECT_NE(game.find("Egg"), nullptr);
    game.engine().time().setTimeScale(1);
    game.frames(30);
    EXPECT_NE(game.find("Egg"), nullptr);
    game.frame();  // the 60th counted frame of 1/60 s
    EXPECT_EQ(game.find("Egg"), nullptr);
}
