// Rays from the camera, overlap reports and mouse-up-over-collider, as the
// game's tap handling and creatures use them.
#include <gtest/gtest.h>

#include "engine/box_collider.hpp"
#include "engine/physics.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

using Events = std::vector<std::string>;

namespace {

// The extra text goes inside the BoxCollider entry, right after its type, so it must begin with a
// comma. The probe's label repeats the object's name so events can be matched to objects, and its
// update logging is off to keep the event list short.
std::string box(const std::string& name, float x, float z, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) + R"(], "components": [{"type": "BoxCollider")" + extra +
           R"(}, {"type": "Probe", "label": ")" + name + R"(", "logUpdates": false}]})";
}

// The camera always comes first, so each object can be joined with a leading comma, and an empty
// list still gives valid JSON.
std::string sceneOf(const std::vector<std::string>& objects) {
    std::string s = R"({"objects": [)" + std::string(kTestCamera);
    for (const auto& o : objects) s += ",\n" + o;
    return s + "]}";
}

// The world point is turned into a screen point and the ray is cast from there, so tests can state
// a world x instead of pixels. The point lies at y 0 and z 0, the height at which box() places its
// objects.
std::string hitAt(TestGame& game, float worldX) {
    engine::Vec3 screen = game.engine().physics().worldToScreen({worldX, 0, 0});
    auto hit = game.engine().physics().raycastFromCamera({screen.x, screen.y});
    return hit ? hit->object->name() : "nothing";
}

}  // namespace

TEST(EnginePhysics, RayHitsTheNearestEnabledColliderOfAnActiveObject) {
    struct Case {
        const char* what;
        std::vector<std::string> objects;
        const char* expected;
    };
    // A smaller z is nearer the camera. The first case lists the far box first, so picking the
    // first collider found would fail it. The disabled and inactive cases put the ignored box in
    // front, where it would win if it were counted.
    const Case cases[] = {
        {"nearer wins whatever the order", {box("Back", 0, 1), box("Front", 0, -1)}, "Front"},
        {"panel hides the button", {box("Button", 0, 0), box("Panel", 0, -0.5f)}, "Panel"},
        {"disabled collider is ignored",
         {box("Back", 0, 1), box("Front", 0, -1, R"(, "enabled": false)")},
         "Back"},
        {"inactive object is ignored",
         {box("Back", 0, 1), R"({"name": "Off", "active": false, "position": [0, 0, -1],
            "components": [{"type": "BoxCollider"}]})"},
         "Back"},
        {"miss to the side", {box("Aside", 3, 0)}, "nothing"},
        {"behind the camera", {box("Behind", 0, -20)}, "nothing"},
    };
    for (const auto& c : cases) {
        // Each case gets its own game, so no collider is carried over into the next.
        TestGame game(1, false, registerProbes);
        game.addScene("S", sceneOf(c.objects));
        game.load("S");
        EXPECT_EQ(hitAt(game, 0), c.expected) << c.what;
    }
}

TEST(EnginePhysics, ColliderBoxFollowsWorldPositionAndScale) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", sceneOf({R"({"name": "Big", "position": [2, 0, 0], "scale": [-4, 1, 1],
        "components": [{"type": "BoxCollider", "center": [0.25, 0, 0], "size": [1, 1, 1]}]})"}));
    game.load("S");
    // Centre at 2 + 0.25 * 4 = 3, half width 2: spans 1..5 whatever the sign of the scale.
    EXPECT_EQ(hitAt(game, 1.1f), "Big");
    // This point tells the two readings of a negative scale apart. With the sign kept, the centre
    // would be 2 - 0.25 * 4 = 1 and the box would span -1..3, so 4.9 would miss.
    EXPECT_EQ(hitAt(game, 4.9f), "Big");
    EXPECT_EQ(hitAt(game, 0.9f), "nothing");
    EXPECT_EQ(hitAt(game, 5.1f), "nothing");
}

TEST(EnginePhysics, ScreenPointsMapThroughTheCamera) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", R"({"objects": [{"name": "Cam", "position": [1, 2, -10],
        "components": [{"type": "Camera", "orthographicSize": 4}]}]})");
    game.load("S");
    auto& physics = game.engine().physics();
    // 720 / 2 pixels per 4 units; the camera's spot is the screen's centre.
    engine::Vec3 centre = physics.worldToScreen({1, 2, 0});
    // The camera's x and y land on the middle of a 1280 by 720 screen. The z that comes back is
    // the distance in front of the camera: from -10 to 0 is 10.
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    EXPECT_FLOAT_EQ(centre.z, 10);
    engine::Vec3 corner = physics.screenToWorld({0, 0, 10});
    // Pixel (0, 0) is the lower left corner. At 90 pixels per unit it lies 640 / 90, about 7.11,
    // left of the camera and 360 / 90 = 4 below it. Passing z 10 leads back to the plane at world
    // z 0.
    EXPECT_NEAR(corner.x, 1 - 640 / 90.0f, 1e-4);
    EXPECT_NEAR(corner.y, 2 - 4, 1e-4);
    EXPECT_NEAR(corner.z, 0, 1e-4);
}

TEST(EnginePhysics, OverlapIsReportedOnceOnEntryToBothObjects) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", sceneOf({box("Bear", 5, 0, R"(, "isTrigger": true)"), box("Hen", 0, 0),
                                box("Rock", 0.2f, 0)}));
    game.load("S");
    game.frames(2);
    // Hen and Rock overlap but neither is a trigger.
    EXPECT_EQ(probeEvents(game, "trigger"), (Events{}));

    auto& bear = game.find("Bear")->transform();
    bear.setLocalPosition({0.5f, 0, 0});
    game.frames(3);
    // Three frames of contact give one report per pair, not three. Each pair is told trigger
    // first, then the other object.
    EXPECT_EQ(probeEvents(game, "trigger"), (Events{"Bear trigger Hen", "Hen trigger Bear",
                                                    "Bear trigger Rock", "Rock trigger Bear"}));

    // Leaving and coming back is a new entry.
    bear.setLocalPosition({5, 0, 0});
    // This frame lets the engine see the boxes apart. The next contact then counts as a new entry.
    game.frame();
    bear.setLocalPosition({-0.9f, 0, 0});  // touches the hen only
    game.frame();
    auto triggers = probeEvents(game, "trigger");
    // The first four events belong to the earlier contact. At -0.9 the bear is 0.9 from the hen
    // but 1.1 from the rock, so only the hen's pair is added.
    EXPECT_EQ(Events(triggers.begin() + 4, triggers.end()),
              (Events{"Bear trigger Hen", "Hen trigger Bear"}));
}

TEST(EnginePhysics, ATriggerHearsOnlyTheLayersItListensTo) {
    struct Case {
        const char* what;
        const char* hen;  // the trigger's extra fields
        Events expected;
    };
    // Rock is given no layer, so it answers to "Default". An empty list differs from a missing
    // one: empty hears nothing, missing hears every layer. In the last case the hen has a list but
    // is no trigger, so the list has no effect.
    const Case cases[] = {
        {"every layer unless told",
         R"(, "isTrigger": true)",
         {"Hen trigger Fox", "Fox trigger Hen", "Hen trigger Rock", "Rock trigger Hen"}},
        {"one layer",
         R"(, "isTrigger": true, "listensTo": ["Fox"])",
         {"Hen trigger Fox", "Fox trigger Hen"}},
        {"the default layer by name",
         R"(, "isTrigger": true, "listensTo": ["Default"])",
         {"Hen trigger Rock", "Rock trigger Hen"}},
        {"no layer", R"(, "isTrigger": true, "listensTo": [])", {}},
        {"a plain box does not listen", R"(, "listensTo": ["Fox"])", {}},
    };
    for (const auto& c : cases) {
        TestGame game(1, false, registerProbes);
        // The fox is a trigger that listens to nothing: only the hen can hear it.
        game.addScene(
            "S",
            sceneOf({box("Hen", 0, 0, std::string(R"(, "layer": "Hen")") + c.hen),
                     box("Fox", 0.3f, 0, R"(, "isTrigger": true, "layer": "Fox", "listensTo": [])"),
                     box("Rock", -0.3f, 0), box("Stone", -1.2f, 0)}));
        // Fox and Rock also overlap, 0.6 apart, and so do Rock and Stone at 0.9, but neither pair
        // may report: the fox listens to nothing and the other two are no triggers. Stone is 1.2
        // from the hen, out of reach.
        game.load("S");
        game.frames(2);
        EXPECT_EQ(probeEvents(game, "trigger"), c.expected) << c.what;
    }
}

TEST(EnginePhysics, MouseUpAsButtonNeedsPressAndReleaseOverTheSameObject) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", sceneOf({box("Left", -2, 0), box("Right", 2, 0)}));
    game.load("S");
    game.frame();
    game.tapAt(-2, 0);
    EXPECT_EQ(probeEvents(game, "mouseUp"), (Events{"Left mouseUp"}));

    game.pressAt(-2, 0);
    game.releaseAt(2, 0);  // slid off: no report
    game.pressAt(0, 0);
    game.releaseAt(2, 0);  // pressed on nothing
    // The list is unchanged, so a release over Right does not count unless the press was over
    // Right too, and a press on Left is dropped once the pointer is released elsewhere.
    EXPECT_EQ(probeEvents(game, "mouseUp"), (Events{"Left mouseUp"}));

    game.tapObject("Right");
    EXPECT_EQ(probeEvents(game, "mouseUp"), (Events{"Left mouseUp", "Right mouseUp"}));
}
