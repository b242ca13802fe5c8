// The tap pattern every interactive component shares: which tap counts, which
// object it lands on, how the gate spaces taps out and the press animation.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/transform.hpp"
#include "level_scene.hpp"
#include "shared/tap_pattern.hpp"
#include "support/test_game.hpp"

using game::byName;
using game::TapAction;
using game::TapPointer;

namespace {

// A component with its own dispatch list, as any interactive one has.
class TapProbe final : public engine::Component {
public:
    bool canTap = true;
    std::vector<std::string> acted;
    game::TapPattern taps;

    void awake() override {
        auto record = [this](const engine::ObjectRef& target) {
            acted.push_back(target ? target->name() : "<gone>");
        };
        taps.actions = {
            TapAction{.matches = byName("Spaced"),
                      .clearGate = true,
                      .reenableAfter = 0.5f,
                      .act = record},
            TapAction{.matches = byName("Pressed"),
                      .pressAnimation = true,
                      .animationHoldsGate = true,
                      .act = record},
            TapAction{
                .matches = byName("Delayed"), .clearGate = true, .waitBeforeAct = 1, .act = record},
        };
    }
    void update() override { taps.tick(*this, canTap); }
};

std::string box(const std::string& name, float x, float z) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) +
           R"(], "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]})";
}

class Taps : public ::testing::Test {
protected:
    void SetUp() override {
        game.addScene("Taps", "{\"objects\": [" + level_test::camera() + ",\n" +
                                  box("Spaced", 0, 0) + ",\n" + box("Pressed", 3, 0) + ",\n" +
                                  box("Delayed", -3, 0) + ",\n" + box("Cover", 0, -1) +
                                  ",\n{\"name\": \"Probe\"}]}");
        game.load("Taps");
        probe = &game.find("Probe")->addComponent<TapProbe>();
        game.frame();
    }

    TestGame game;
    TapProbe* probe = nullptr;
};

TEST_F(Taps, OnlyTheNearestColliderIsHit) {
    // "Cover" lies in front of "Spaced" and is not on the list: nothing happens.
    game.tapAt(0, 0);
    EXPECT_TRUE(probe->acted.empty());
    EXPECT_TRUE(probe->canTap);

    game.find("Cover")->getComponent<engine::BoxCollider>()->setEnabled(false);
    game.tapAt(0, 0);
    EXPECT_EQ(probe->acted, std::vector<std::string>{"Spaced"});
}

TEST_F(Taps, TheGateSpacesTapsOut) {
    game.find("Cover")->setActive(false);
    game.tapObject("Spaced");
    EXPECT_EQ(probe->acted.size(), 1u);
    EXPECT_FALSE(probe->canTap);
    game.seconds(0.2f);
    game.tapObject("Spaced");  // inside the half second: ignored, not queued
    EXPECT_EQ(probe->acted.size(), 1u);
    game.seconds(0.3f);
    EXPECT_TRUE(probe->canTap);
    game.tapObject("Spaced");
    EXPECT_EQ(probe->acted.size(), 2u);
}

TEST_F(Taps, AFingerCountsWhenLiftedAndAMouseReleaseOtherwise) {
    game.find("Cover")->setActive(false);
    game.pressAt(0, 0);
    EXPECT_TRUE(probe->acted.empty());  // still down
    game.frames(3);
    EXPECT_TRUE(probe->acted.empty());
    game.releaseAt(0, 0);
    EXPECT_EQ(probe->acted.size(), 1u);
}

TEST_F(Taps, ThePressAnimationHoldsTheGateUntilItsReturn) {
    engine::GameObject* button = game.find("Pressed");
    game.tapObject("Pressed");
    EXPECT_EQ(probe->acted, std::vector<std::string>{"Pressed"});
    EXPECT_FALSE(probe->canTap);
    float largest = 0;
    for (int i = 0; i < 30 && !probe->canTap; ++i) {
        game.frame();
        largest = std::max(largest, button->transform().localScale().x);
    }
    EXPECT_TRUE(probe->canTap);
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(button->transform().localScale().z, 1);
}

TEST_F(Taps, AWaitingTapActsLaterAndWaitsWithTheGame) {
    game.tapObject("Delayed");
    EXPECT_TRUE(probe->acted.empty());
    game.engine().time().setTimeScale(0);  // paused: the wait stands still
    game.seconds(2);
    EXPECT_TRUE(probe->acted.empty());
    game.engine().time().setTimeScale(1);
    game.seconds(1.05f);
    EXPECT_EQ(probe->acted, std::vector<std::string>{"Delayed"});
}

TEST_F(Taps, AShrunkButtonSkipsTheReturnOfThePress) {
    engine::GameObject* button = game.find("Pressed");
    game.tapObject("Pressed");
    for (int i = 0; i < 30 && button->transform().localScale().x < 1.1f; ++i) game.frame();
    ASSERT_FLOAT_EQ(button->transform().localScale().x, 1.1f);
    // Another effect shrinks it before the animation looks again: left where it is.
    button->transform().setLocalScale({1.05f, 1.05f, 1});
    game.frames(30);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.05f);
    // The animation is over all the same: its gate is open again.
    EXPECT_TRUE(probe->canTap);
    game.tapObject("Pressed");
    EXPECT_EQ(probe->acted.size(), 2u);
}

TEST_F(Taps, AButtonGoneMidPressGivesTheGateBack) {
    game.tapObject("Pressed");
    ASSERT_FALSE(probe->canTap);
    game.frames(3);
    game.engine().destroy(*game.find("Pressed"));
    game.frames(2);
    EXPECT_TRUE(probe->canTap);
}

TEST_F(Taps, EveryComponentListingTheTargetActsOnOneTap) {
    game.find("Cover")->setActive(false);
    auto& other = game.find("Probe")->addComponent<TapProbe>();
    game.frame();
    game.tapObject("Spaced");
    EXPECT_EQ(probe->acted, std::vector<std::string>{"Spaced"});
    EXPECT_EQ(other.acted, std::vector<std::string>{"Spaced"});
}

// A component that sends what it was tapped on away at once, as a collected
// product flies off toward the storehouse.
class Sender final : public engine::Component {
public:
    game::TapPattern taps;
    bool canTap = true;
    void awake() override {
        taps.actions = {
            TapAction{.matches = byName("Front"), .act = [](const engine::ObjectRef& t) {
                          t->transform().setPosition({5, 5, -1});
                      }}};
    }
    void update() override { taps.tick(*this, canTap); }
};

// The tap's target is found once, before anyone acts: the object uncovered by
// the first component's move is not the target for the second.
TEST_F(Taps, OneTapHasOneTargetWhateverMovesInTheFrame) {
    auto& front = game.engine().createObject("Front");
    front.transform().setPosition({-3, 0, -2});
    front.addComponent<engine::BoxCollider>();
    front.addComponent<Sender>();
    // Runs after the sender; "Delayed" lies behind "Front".
    auto& late = game.engine().createObject("Probe2").addComponent<TapProbe>();
    game.frame();
    game.tapAt(-3, 0);
    EXPECT_EQ(front.transform().position().x, 5);  // the sender acted
    EXPECT_TRUE(late.canTap);                      // "Delayed" was not the target
    game.seconds(1.1f);
    EXPECT_TRUE(late.acted.empty());
}

// Which screen point a frame's input gives: a lifted first finger, else a
// release of mouse button 0 (the pause page reads only the latter).
TEST(TapPoint, LiftedFirstFingerElseMouseRelease) {
    using engine::Input;
    using engine::Vec2;
    struct Case {
        const char* what;
        std::function<void(Input&)> feed;
        TapPointer pointer;
        std::optional<Vec2> point;
    };
    const Case cases[] = {
        {"nothing", [](Input&) {}, TapPointer::TouchThenMouse, std::nullopt},
        {"finger lifted",
         [](Input& in) {
             in.fingerUp(0, {10, 20});
         },
         TapPointer::TouchThenMouse, Vec2{10, 20}},
        {"finger still down",
         [](Input& in) {
             in.fingerDown(0, {10, 20});
         },
         TapPointer::TouchThenMouse, std::nullopt},
        {"first finger down, mouse released elsewhere",
         [](Input& in) {
             in.fingerDown(0, {10, 20});
             in.mouseUp(0, {30, 40});
         },
         TapPointer::TouchThenMouse, Vec2{30, 40}},
        {"finger lifted, pointer moved on",
         [](Input& in) {
             in.fingerDown(0, {10, 20});
             in.beginFrame();
             in.fingerUp(0, {10, 20});
             in.mouseMove({30, 40});
         },
         TapPointer::TouchThenMouse, Vec2{10, 20}},
        {"mouse only: the release, not the finger",
         [](Input& in) {
             in.fingerDown(0, {10, 20});
             in.beginFrame();
             in.fingerUp(0, {10, 20});
             in.mouseMove({30, 40});
         },
         TapPointer::MouseOnly, Vec2{30, 40}},
        {"mouse button 1",
         [](Input& in) {
             in.mouseDown(1, {5, 5});
             in.mouseUp(1, {5, 5});
         },
         TapPointer::TouchThenMouse, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input input;
        input.beginFrame();
        c.feed(input);
        const auto point = game::releasedTapPoint(input, c.pointer);
        ASSERT_EQ(point.has_value(), c.point.has_value());
        if (point) {
            EXPECT_EQ(point->x, c.point->x);
            EXPECT_EQ(point->y, c.point->y);
        }
    }
}

}  // namespace
