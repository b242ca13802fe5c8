/*
 * Turns the commands of a parsed script into engine frames. run passes them in order to execute,
 * and time moves only through frame(), which feeds input, steps the engine and calls the host.
 * Input commands queue events in the InputDriver and play frames until the queue is empty, so the
 * next command meets their effect. Clock, store and adverts are reached through the ScriptHost,
 * and a command whose hook is absent fails. Failures that execute detects are thrown as
 * ScriptError with the command's line, which ends the script there.
 */
#include "app/script_runner.hpp"

#include <cmath>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene_error.hpp"
#include "engine/state_dump.hpp"
#include "platform/atomic_file.hpp"
#include "platform/sandbox_ad_network.hpp"
#include "platform/sandbox_video_ads.hpp"

namespace app {

namespace {

// The path is the command's text. A failed write becomes a ScriptError, so a dump line ends the
// run with code 2, where the dump option gives 1.
void writeFile(const Script& script, const ScriptCommand& c, const std::string& text) {
    std::string problem;
    if (!platform::writeFileAtomically(c.text, text.data(), text.size(), problem))
        throw ScriptError(script.file, c.line, problem);
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, int fps, ScriptHost host)
    : engine_(engine), fps_(fps), host_(std::move(host)) {}

// Input goes in before the step so the game sees it in this very frame, and afterFrame runs last
// so it works on the finished one. The step depends on fps alone, never on real time: at 50 fps
// each frame is 0.02 s. fps must be above zero.
void ScriptRunner::frame() {
    input_.beginFrame(engine_.input());
    engine_.step(1.0f / static_cast<float>(fps_));
    if (host_.afterFrame) host_.afterFrame();
}

void ScriptRunner::frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) frame();
}

// Rounds up, so a wait is not cut short: 0.11 s at 60 fps is 6.6 and gives 7 frames. Zero seconds
// gives no frame.
std::int64_t ScriptRunner::framesFor(double seconds) const {
    // The small slack keeps 0.1 s at 60 fps at 6 frames despite rounding.
    return static_cast<std::int64_t>(std::ceil(seconds * fps_ - 1e-6));
}

// Each frame takes one entry off the driver's queue, which is what ends the loop.
void ScriptRunner::flushInput() {
    while (input_.pendingFrames() > 0) frame();
}

// The finger goes down in one frame and up in the next, so a tap also moves game time on by two
// frames.
void ScriptRunner::tapAndSettle(engine::Vec2 screen) {
    input_.tap(screen);
    flushInput();
}

// Aims at the middle of a box collider, which may lie away from the object's own position; that
// position serves only when there is no box. The first box found is kept unless it is disabled and
// a later one is enabled: of disabled A, enabled B and enabled C, B is chosen.
engine::Vec2 ScriptRunner::tapPoint(engine::Engine& engine, const engine::GameObject& object) {
    engine::Vec3 world = object.transform().position();
    engine::BoxCollider* chosen = nullptr;
    for (const auto& c : object.components()) {
        auto* box = dynamic_cast<engine::BoxCollider*>(c.get());
        if (!box) continue;
        if (!chosen || (box->enabled() && !chosen->enabled())) chosen = box;
    }
    if (chosen) {
        engine::Vec3 min, max;
        chosen->worldBounds(min, max);
        // The midpoint of the bounds: corners (1, 2) and (3, 6) give (2, 4).
        world = (min + max) * 0.5f;
    }
    engine::Vec3 screen = engine.physics().worldToScreen(world);
    return {screen.x, screen.y};
}

// Returns an empty string when the answer was delivered, otherwise the reason, which execute turns
// into an error. The first four words go to the video service, the rest to the advert network.
std::string ScriptRunner::answerAd(const AdAnswer& a) {
    if (a.what == "ready" || a.what == "finished" || a.what == "skipped" || a.what == "failed") {
        if (!host_.videoAds) return "this run has no test video adverts";
        if (a.what == "ready") {
            return host_.videoAds->makeReady() ? ""
                                               : "the video advert service has not been started";
        }
        // "ready" has returned by now, so whatever is neither finished nor skipped here is
        // "failed".
        const engine::ShowResult result = a.what == "finished"  ? engine::ShowResult::Finished
                                          : a.what == "skipped" ? engine::ShowResult::Skipped
                                                                : engine::ShowResult::Failed;
        return host_.videoAds->end(result) ? "" : "no video advert is on screen";
    }
    if (!host_.adNetwork) return "this run has no test advert network";
    if (a.what == "loaded") return host_.adNetwork->finishLoading();
    if (a.what == "closed") return host_.adNetwork->closeInterstitial();
    // Reached by whatever word matched nothing above, which makes events the default case.
    host_.adNetwork->sendEvent(a.kind, a.name, a.message);
    return "";
}

void ScriptRunner::run(const Script& script) {
    for (const auto& command : script.commands) execute(script, command);
}

void ScriptRunner::execute(const Script& script, const ScriptCommand& c) {
    // Always throws, so the code after a call does not run; the lookup of a tap target relies on
    // this before it dereferences the pointer.
    auto fail = [&](const std::string& message) {
        throw ScriptError(script.file, c.line, message);
    };
    // Script points are world positions on the plane z = 0, while the driver takes screen points.
    // The conversion uses the view as it is when the command runs.
    auto worldToScreen = [this](engine::Vec2 world) {
        engine::Vec3 s = engine_.physics().worldToScreen({world.x, world.y, 0});
        return engine::Vec2{s.x, s.y};
    };
    switch (c.kind) {
        case CommandKind::Wait:
            frames(framesFor(c.seconds));
            break;
        case CommandKind::Frames:
            frames(c.count);
            break;
        case CommandKind::Tap:
        case CommandKind::TapTag: {
            bool byName = c.kind == CommandKind::Tap;
            engine::GameObject* target =
                byName ? engine_.scene().find(c.text) : engine_.scene().findWithTag(c.text);
            if (!target) {
                fail(std::string("no active object ") + (byName ? "named" : "tagged") + " \"" +
                     c.text + "\" in scene \"" + engine_.scenes().activeName() + "\"");
            }
            tapAndSettle(tapPoint(engine_, *target));
            break;
        }
        case CommandKind::TapAt:
            tapAndSettle(worldToScreen(c.point));
            break;
        case CommandKind::Press:
            // The finger stays down across later commands until a release line. At 60 fps, a wait
            // of 0.5 between the two holds it for 30 more frames.
            input_.press(worldToScreen(c.point));
            flushInput();
            break;
        case CommandKind::Release:
            input_.release(worldToScreen(c.point));
            flushInput();
            break;
        case CommandKind::Key:
            input_.key(c.key);
            flushInput();
            break;
        case CommandKind::KeyDown:
            // Held across later commands in the same way, until keyup.
            input_.keyDown(c.key);
            flushInput();
            break;
        case CommandKind::KeyUp:
            input_.keyUp(c.key);
            flushInput();
            break;
        case CommandKind::Load:
            if (!engine_.scenes().allows(c.text)) {
                fail("scene \"" + c.text + "\" is not in the build list");
            }
            if (!engine_.scenes().load(c.text)) fail("scene \"" + c.text + "\" cannot be loaded");
            // A SceneError may surface while this frame plays. Rethrown as a ScriptError it
            // carries the script's line, and the run ends with code 2 instead of 1.
            try {
                frame();
            } catch (const engine::SceneError& e) {
                fail("scene \"" + c.text + "\" cannot be loaded: " + e.what());
            }
            break;
        case CommandKind::ProfileInt:
            // Profile and clock commands play no frame, so the game can react only once a later
            // command plays one.
            engine_.profile().setInt(c.text, static_cast<int>(c.count));
            break;
        case CommandKind::ProfileStr:
            engine_.profile().setString(c.text, c.value);
            break;
        case CommandKind::Clock:
            if (!host_.moveClock) fail("this run's clock cannot be moved");
            host_.moveClock(c.count);
            break;
        case CommandKind::Dump:
            writeFile(script, c, engine::dumpState(engine_));
            break;
        case CommandKind::Store: {
            if (!host_.answerStore) fail("this run has no store to answer");
            const std::string problem = host_.answerStore(c.text);
            if (!problem.empty()) fail("store " + c.text + ": " + problem);
            // The answer reaches the game in the next frame.
            frame();
            break;
        }
        case CommandKind::Screenshot:
            // Plays no frame, so the picture shows what earlier commands left. The path is used as
            // written, unlike the names the game asks for, which land in the data folder.
            if (!engine_.saveScreenshot(c.text)) {
                fail("screenshot " + c.text + " could not be written (see the log)");
            }
            break;
        case CommandKind::Ad:
            // The answer reaches the game at the start of the next frame.
            if (auto why = answerAd(c.ad); !why.empty()) fail("ad " + c.ad.what + ": " + why);
            frame();
            break;
        case CommandKind::Focus:
            engine_.setApplicationFocus(c.focused);
            // Lets the game react to the focus change before the next command.
            frame();
            break;
    }
}

}  // namespace app
