// Timed routines: the first step runs inside startRoutine, waits count scaled
// game time, and a routine ends with the object that started it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene_error.hpp"
#include "engine/time.hpp"
#include "support/test_game.hpp"

using Events = std::vector<std::string>;

namespace {

class Waiter final : public engine::Component {
public:
    static void describe(engine::Fields<Waiter>&) {}
    std::vector<std::string> marks;

    engine::Routine waitThenMark(float seconds) {
        marks.push_back("begin");
        co_await engine::waitSeconds(seconds);
        marks.push_back("end at frame " + std::to_string(time().frameCount()));
    }
    engine::Routine countFrames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back("step " + std::to_string(time().frameCount()));
            log().info(marks.back());
            co_await engine::nextFrame();
        }
    }
    engine::Routine badDataAfter(bool first) {
        if (!first) co_await engine::nextFrame();
        throw engine::SceneError("scenes/S.json", "W", "Waiter.count", "expected at least 1");
    }
    engine::Routine failAfterAFrame() {
        co_await engine::nextFrame();
        throw std::runtime_error("bucket has a hole");
    }
};

struct Routines : ::testing::Test {
    TestGame game{1, false, [](engine::ComponentRegistry& r) { r.add<Waiter>("Waiter"); }};
    Waiter* waiter = nullptr;

    void SetUp() override {
        game.addScene("S", R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
        game.load("S");
        game.frame();  // frame 1
        waiter = game.component<Waiter>("W");
    }
};

}  // namespace

TEST_F(Routines, FirstStepRunsInsideTheStartingCall) {
    waiter->startRoutine(waiter->waitThenMark(1));
    EXPECT_EQ(waiter->marks, (Events{"begin"}));
}

TEST_F(Routines, FrameWaitsResumeOnceEachLaterFrame) {
    waiter->startRoutine(waiter->countFrames(3));
    game.frames(4);
    EXPECT_EQ(waiter->marks, (Events{"step 1", "step 2", "step 3"}));
}

TEST_F(Routines, SecondsWaitEndsOnTheFrameItsTimeIsUp) {
    // Started between frames 1 and 2: one second is 60 frames of 1/60 s later.
    waiter->startRoutine(waiter->waitThenMark(1));
    game.frames(59);
    EXPECT_EQ(waiter->marks, (Events{"begin"}));
    game.frame();
    EXPECT_EQ(waiter->marks, (Events{"begin", "end at frame 61"}));
}

TEST_F(Routines, RoutinesGoOnWhileTheirComponentIsDisabled) {
    waiter->startRoutine(waiter->countFrames(3));
    waiter->setEnabled(false);
    game.frames(3);
    EXPECT_EQ(waiter->marks, (Events{"step 1", "step 2", "step 3"}));
}

TEST_F(Routines, WaitsStandStillWhileTimeScaleIsZero) {
    waiter->startRoutine(waiter->waitThenMark(0.5f));
    game.seconds(0.25f);
    game.engine().time().setTimeScale(0);
    game.seconds(10);
    EXPECT_EQ(waiter->marks, (Events{"begin"}));
    game.engine().time().setTimeScale(1);
    game.seconds(0.25f);
    EXPECT_EQ(waiter->marks.size(), 2u);
}

TEST_F(Routines, RoutineEndsInTheFrameItsObjectIsDestroyed) {
    waiter->startRoutine(waiter->countFrames(100));  // step 1
    game.frame();                                    // step 2
    waiter->destroy(waiter->gameObject());
    game.frames(3);
    EXPECT_EQ(game.findAny("W"), nullptr);
    std::vector<std::string> lines;
    for (const auto& line : game.engine().log().lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, (Events{"step 1", "step 2"}));
}

TEST_F(Routines, FaultInARoutineIsLoggedWithItsComponentAndTheGameGoesOn) {
    waiter->startRoutine(waiter->failAfterAFrame());
    waiter->startRoutine(waiter->countFrames(3));
    game.frames(4);
    EXPECT_TRUE(game.logContains("Waiter"));
    EXPECT_TRUE(game.logContains("bucket has a hole"));
    EXPECT_EQ(waiter->marks.size(), 3u);
}

// Bad scene data found inside a routine stops the run as it does in a hook,
// whether in the routine's first step or a later one; it is not logged as a
// routine fault on top.
TEST_F(Routines, ASceneErrorInARoutineStopsTheRun) {
    EXPECT_THROW(waiter->startRoutine(waiter->badDataAfter(true)), engine::SceneError);
    waiter->startRoutine(waiter->badDataAfter(false));
    EXPECT_THROW(game.frame(), engine::SceneError);
    EXPECT_FALSE(game.logContains("expected at least 1"));
    game.frames(2);  // the routine is gone with its error
}
