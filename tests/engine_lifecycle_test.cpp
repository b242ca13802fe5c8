// The order in which the engine calls components: creation, start, update and
// enabling, as the game's components rely on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

using Events = std::vector<std::string>;

namespace {

// Index of the first event equal to `e`, or -1.
int indexOf(const std::vector<std::string>& events, const std::string& e) {
    auto it = std::find(events.begin(), events.end(), e);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
}

// Makes a copy of a template in its first update.
class Spawner final : public engine::Component {
public:
    static void describe(engine::Fields<Spawner>& f) { f.field("what", &Spawner::what); }
    engine::TemplateRef what;
    void update() override {
        // The flag is set in the same update that makes the copy, so later updates leave the event
        // list alone and a test can count on one copy.
        if (!done) instantiate(what, {0, 0, 0});
        done = true;
    }
    bool done = false;
};

// The probes are registered along with the spawner because the template it copies holds a Probe,
// and both type names must be known when the data is loaded.
TestGame::Registration withSpawner() {
    return [](engine::ComponentRegistry& r) {
        registerProbes(r);
        r.add<Spawner>("Spawner");
    };
}

}  // namespace

TEST(EngineLifecycle, EveryObjectAwakensWithFieldsAndRefsBeforeAnyStart) {
    TestGame game(1, false, registerProbes);
    // A refers forward to B: the reference must already point at B in A's awake.
    game.addScene("S", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "A", "other": {"ref": "B"}, "value": 7}]},
        {"name": "B", "components": [{"type": "Probe", "label": "B", "other": {"ref": "A"}}]}]})");
    game.load("S");
    // Loading goes through all objects one phase at a time: both awakes, then both enables, then
    // both sceneLoaded calls. No start appears yet, as that waits for the first frame.
    EXPECT_EQ(probeEvents(game),
              (Events{"A awake other=B value=7", "B awake other=A value=0", "A enable", "B enable",
                      "A sceneLoaded", "B sceneLoaded"}));
    game.frame();
    auto events = probeEvents(game);
    // The first six events, three for each of two objects, came from the load and are skipped.
    // What remains is one frame, in which both starts come before either update.
    EXPECT_EQ(std::vector<std::string>(events.begin() + 6, events.end()),
              (Events{"A start", "B start", "A update", "B update"}));
}

TEST(EngineLifecycle, UpdatesRunByExecutionOrderThenCreationOrder) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", R"({"objects": [
        {"name": "One", "components": [{"type": "LateProbe", "label": "late1"},
                                       {"type": "Probe", "label": "mid1"}]},
        {"name": "Two", "components": [{"type": "Probe", "label": "mid2"},
                                       {"type": "EarlyProbe", "label": "early"},
                                       {"type": "LateProbe", "label": "late2"}]}]})");
    game.load("S");
    game.frame();
    // The order spans objects. "early" is the second component of the second object yet runs
    // first, and late1 runs after mid2 although it was created before it. Creation order only
    // settles ties, such as mid1 before mid2.
    EXPECT_EQ(probeEvents(game, "update"), (Events{"early update", "mid1 update", "mid2 update",
                                                   "late1 update", "late2 update"}));
    EXPECT_EQ(probeEvents(game, "start"),
              (Events{"early start", "mid1 start", "mid2 start", "late1 start", "late2 start"}));
}

TEST(EngineLifecycle, DisabledComponentWaitsForEnableToStartAndUpdate) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "A", "enabled": false}]}]})");
    game.load("S");
    game.frames(3);
    // Being disabled holds back enable, start and update, but awake and sceneLoaded still arrive,
    // so neither of these hooks may take for granted that its component is enabled.
    EXPECT_EQ(probeEvents(game), (Events{"A awake other=none value=0", "A sceneLoaded"}));

    auto* probe = game.component<LifecycleProbe>("A");
    probe->setEnabled(true);
    game.frames(2);
    EXPECT_EQ(probeEvents(game), (Events{"A awake other=none value=0", "A sceneLoaded", "A enable",
                                         "A start", "A update", "A update"}));

    // Start runs once only, however often the component is switched.
    probe->setEnabled(false);
    game.frame();
    probe->setEnabled(true);
    game.frame();
    EXPECT_EQ(probeEvents(game, "start").size(), 1u);
    // Two updates came from the first enabled stretch, none from the frame spent disabled and one
    // after switching back on, which makes 3.
    EXPECT_EQ(probe->updates, 3);
}

TEST(EngineLifecycle, InactiveObjectAwakensButStartsWhenActivated) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", R"({"objects": [
        {"name": "Panel", "active": false, "children": [
            {"name": "Button", "components": [{"type": "Probe", "label": "B"}]}]}]})");
    game.load("S");
    game.frames(2);
    // Only the parent is marked inactive, but the child is held back with it: Button awakens and
    // hears sceneLoaded, yet gets no enable, start or update in two frames.
    EXPECT_EQ(probeEvents(game), (Events{"B awake other=none value=0", "B sceneLoaded"}));
    EXPECT_EQ(game.find("Button"), nullptr);  // finds skip inactive objects

    // The lookup must be findAny, since find would return null for the inactive panel.
    game.findAny("Panel")->setActive(true);
    // No frame has run since setActive, so the enable call is made inside it. Start and update
    // wait for the next frame.
    EXPECT_EQ(probeEvents(game).back(), "B enable");
    game.frame();
    EXPECT_EQ(probeEvents(game).back(), "B update");
    EXPECT_NE(game.find("Button"), nullptr);

    game.findAny("Panel")->setActive(false);
    EXPECT_EQ(probeEvents(game).back(), "B disable");
    game.frame();
    // Disable is still the last event after a whole frame, which shows that no update ran on the
    // deactivated child.
    EXPECT_EQ(probeEvents(game).back(), "B disable");
}

TEST(EngineLifecycle, CopyMadeDuringAFrameAwakensAtOnceAndStartsNextFrame) {
    TestGame game(1, false, withSpawner());
    game.addTemplate("Thing", R"({"object": {"name": "Thing", "components": [
        {"type": "Probe", "label": "T"}]}})");
    game.addScene("S", R"({"objects": [{"name": "Maker", "components": [
        {"type": "Spawner", "what": "Thing"}]}]})");
    game.load("S");
    game.frame();
    // The copy is made during the Maker's update in frame 1. Its awake and enable run inside that
    // call, but it takes no part in the rest of the frame. It hears no sceneLoaded, because it was
    // not there when the scene loaded.
    EXPECT_EQ(probeEvents(game), (Events{"T awake other=none value=0", "T enable"}));
    game.frame();
    EXPECT_EQ(probeEvents(game),
              (Events{"T awake other=none value=0", "T enable", "T start", "T update"}));
}

TEST(EngineLifecycle, ComponentAddedInCodeAwakensAtOnceAndTakesItsRegisteredName) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", R"({"objects": [{"name": "A"}]})");
    game.load("S");
    auto& probe = game.find("A")->addComponent<LifecycleProbe>();
    probe.label = "late";  // set after awake: awake saw the default label
    EXPECT_EQ(probe.typeName(), "Probe");
    // Index 0 shows two things: awake ran inside addComponent, before the label was set, and
    // nothing came before it.
    EXPECT_EQ(indexOf(probeEvents(game), "? awake other=none value=0"), 0);
    game.frame();
    // Start is put off until the frame, so it sees the label set after addComponent returned. Code
    // that adds a component can rely on this to fill in fields that start needs.
    EXPECT_EQ(probeEvents(game, "start"), (Events{"late start"}));
}
