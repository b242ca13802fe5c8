// Scripts played against a live in-memory scene: taps reach the named object,
// waits run the right number of frames, and the run stops at a line it cannot do.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "support/test_game.hpp"

namespace {

// Counts what the script delivered to its object.
class ScriptProbe final : public engine::Component {
public:
    static void describe(engine::Fields<ScriptProbe>& f) {
        // The dump test looks for "taps" in the written state, so this name must match the text it
        // searches for.
        f.field("taps", &ScriptProbe::taps).field("escapes", &ScriptProbe::escapes);
    }
    void onMouseUpAsButton() override { ++taps; }
    void update() override {
        // The three calls tell the first frame of a press, the frames it is held and the frame of
        // release apart. The held-key test relies on each being counted separately.
        if (input().keyDown(engine::Key::Escape)) ++escapes;
        if (input().key(engine::Key::Escape)) ++heldFrames;
        if (input().keyUp(engine::Key::Escape)) ++letGo;
        // This looks at the button alone, with no hit test, so a press anywhere counts in both
        // probes. Only taps says which object was reached.
        if (input().mouseButtonDown(0)) ++presses;
    }
    int taps = 0, escapes = 0, presses = 0, heldFrames = 0, letGo = 0;
};

// Button's collider is offset by 1, so its centre is at (3, 1), the point the tapat, press and
// release lines use. Decoy is found by its tag, and Hidden exists but is inactive.
constexpr const char* kScene = R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}]},
    {"name": "Button", "tag": "Untagged", "position": [2, 1, 0],
     "components": [{"type": "ScriptProbe"},
                    {"type": "BoxCollider", "center": [1, 0, 0], "size": [1, 1, 0.2]}]},
    {"name": "Decoy", "tag": "Crate", "position": [-3, -2, 0],
     "components": [{"type": "ScriptProbe"}, {"type": "BoxCollider"}]},
    {"name": "Hidden", "active": false, "position": [0, 0, 0],
     "components": [{"type": "BoxCollider"}]}]})";

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest()
        : game_(1, false, [](engine::ComponentRegistry& r) { r.add<ScriptProbe>("ScriptProbe"); }) {
        game_.addScene("Yard", kScene);
        game_.addScene("Other", R"({"objects": []})");
        // The scene is listed like the others, so its name is known and the failure can only come
        // from loading its content.
        game_.addScene("Broken", R"({"objects": [{"name": "X", "colour": 1}]})");
        game_.load("Yard");
    }

    app::ScriptRunner runner() {
        // Each call makes a new runner on the same engine, so frame counts and probe counters
        // carry over from one run to the next. At 60 frames a second, `wait 0.5` means 30 frames.
        app::ScriptHost host;
        host.moveClock = [this](std::int64_t s) { game_.clock().advance(s); };
        return app::ScriptRunner(game_.engine(), 60, host);
    }

    // The script name given here opens the error messages checked below. A ScriptError passes
    // through to the test.
    void run(const std::string& text) { runner().run(app::parseScript("yard.script", text)); }

    // The pointer is not checked, so the name must belong to an object in the loaded scene that
    // has a ScriptProbe.
    ScriptProbe& probe(const char* name) { return *game_.component<ScriptProbe>(name); }
    std::uint64_t frame() { return game_.engine().time().frameCount(); }

    TestGame game_;
};

TEST_F(ScriptRunnerTest, TapHitsTheCentreOfTheNamedObjectsCollider) {
    // The collider sits one unit right of the object's origin: a tap at the
    // origin would miss it.
    run("frames 1\ntap Button\n");
    EXPECT_EQ(probe("Button").taps, 1);
    EXPECT_EQ(probe("Button").presses, 1);  // the finger also pressed button 0
    EXPECT_EQ(probe("Decoy").taps, 0);
    EXPECT_EQ(frame(), 3u);  // down on one frame, up on the next
}

TEST_F(ScriptRunnerTest, TapTagAndTapAtReachTheirTargets) {
    // Crate is Decoy's tag, and (3, 1) is the centre of Button's collider, so each line adds one
    // tap to a different probe.
    run("frames 1\ntap-tag Crate\ntapat 3 1\n");
    EXPECT_EQ(probe("Decoy").taps, 1);
    EXPECT_EQ(probe("Button").taps, 1);
}

TEST_F(ScriptRunnerTest, PressAndReleaseAreSeparateFrames) {
    run("frames 1\npress 3 1\nwait 0.5\nrelease 3 1\n");
    EXPECT_EQ(probe("Button").presses, 1);
    EXPECT_EQ(probe("Button").taps, 1);
    // One frame for `frames 1`, one for the press, 30 for the half second and one for the release
    // make 33.
    EXPECT_EQ(frame(), 1u + 1 + 30 + 1);
}

TEST_F(ScriptRunnerTest, WaitRunsWholeFramesForTheSeconds) {
    struct Case {
        const char* line;
        std::uint64_t frames;
    };
    // At 60 frames a second 0.1 s is 6 frames. 0.01 s is 0.6 of a frame and still runs a whole
    // one, while 0 runs none.
    for (Case c : {Case{"wait 0.1", 6}, Case{"wait 1", 60}, Case{"wait 0.01", 1}, Case{"wait 0", 0},
                   Case{"frames 7", 7}}) {
        // The engine is shared by all the cases, so only the difference in frames means anything.
        std::uint64_t before = frame();
        run(c.line);
        EXPECT_EQ(frame() - before, c.frames) << c.line;
    }
}

TEST_F(ScriptRunnerTest, KeysProfileAndClockReachTheGame) {
    std::int64_t start = game_.clock().nowUnixSeconds();
    // The string value is the rest of the line, so "Old Mac" keeps its space. The two clock moves
    // add up: 3600 - 60 = 3540.
    run("frames 1\nkey Escape\nprofile-int Energy 4\nprofile-str Name Old Mac\nclock +3600\n"
        "clock -60\n");
    EXPECT_EQ(probe("Button").escapes, 1);
    EXPECT_EQ(game_.profile().getInt("Energy"), 4);
    EXPECT_EQ(game_.profile().getString("Name"), "Old Mac");
    EXPECT_EQ(game_.clock().nowUnixSeconds(), start + 3540);
}

// A key held down: one press, held over the frames between, one release.
TEST_F(ScriptRunnerTest, AKeyHeldDownIsOnePressOverItsFrames) {
    run("frames 1\nkeydown Escape\nframes 5\nkeyup Escape\nframes 2\n");
    EXPECT_EQ(probe("Button").escapes, 1);
    // The frame of the keydown and the five after it make six. The frame of the keyup counts as a
    // release and no longer as held.
    EXPECT_EQ(probe("Button").heldFrames, 6);
    EXPECT_EQ(probe("Button").letGo, 1);
}

TEST_F(ScriptRunnerTest, DumpWritesTheStateAfterTheTap) {
    auto path = std::filesystem::temp_directory_path() /
                ("farm_script_dump_" + std::to_string(::getpid()) + ".json");
    run("frames 1\ntap Button\ndump " + path.string() + "\n");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Removed before the checks, so a failing expectation leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_NE(text.str().find("\"Button\""), std::string::npos);
    EXPECT_NE(text.str().find("\"taps\": 1"), std::string::npos) << text.str().substr(0, 2000);
}

TEST_F(ScriptRunnerTest, LoadSwitchesSceneAfterOneFrame) {
    // No frames line follows, so the load command itself must run the frame in which the scene
    // changes.
    run("load Other\n");
    EXPECT_EQ(game_.engine().scenes().activeName(), "Other");
}

TEST_F(ScriptRunnerTest, LinesThatCannotBeDoneStopTheRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (Case c :
         {Case{"frames 1\ntap Nobody\n", "script yard.script:2: no active object named \"Nobody\""},
          Case{"frames 1\n\ntap Hidden\n",
               "script yard.script:3: no active object named \"Hidden\""},
          Case{"tap-tag Chicken\n", "script yard.script:1: no active object tagged \"Chicken\""},
          Case{"load Nowhere\n", "script yard.script:1: scene \"Nowhere\""}}) {
        try {
            run(c.script);
            ADD_FAILURE() << "ran: " << c.script;
        } catch (const app::ScriptError& e) {
            // rfind with position 0 can match only at the start, so this tests for a prefix and
            // the message may go on after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(probe("Button").taps, 0);
}

// Listed, but its file is bad: the run ends at the line, not as if it loaded.
TEST_F(ScriptRunnerTest, ALoadOfASceneThatCannotBeLoadedEndsTheRun) {
    try {
        // The last line is there to be left undone: reaching it would mean that the failed load
        // had been passed over.
        run("frames 1\nload Broken\nframes 1\n");
        ADD_FAILURE() << "the run went on";
    } catch (const app::ScriptError& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind(
                "script yard.script:2: scene \"Broken\" cannot be loaded: scenes/Broken.json", 0),
            0u)
            << e.what();
    }
}

TEST_F(ScriptRunnerTest, AScreenshotWithoutAPictureFails) {
    // The null renderer has nothing to save; the script must not pretend it did.
    EXPECT_THROW(run("frames 1\nscreenshot /tmp/never.png\n"), app::ScriptError);
}

}  // namespace
