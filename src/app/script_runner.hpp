// Runs a parsed script against an engine at a fixed frame time: taps, keys,
// waits, scene loads, profile and clock changes, dumps and screenshots.
#pragma once

#include <cstdint>
#include <functional>

#include "app/input_driver.hpp"
#include "app/script.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace platform {
class SandboxVideoAds;
class SandboxAdNetwork;
}  // namespace platform

namespace app {

// What the runner needs from the run around it.
struct ScriptHost {
    // Moves the wall clock the game reads; null when the clock cannot move.
    std::function<void(std::int64_t seconds)> moveClock;
    // After every frame (e.g. saving screenshots the game asked for).
    std::function<void()> afterFrame;
    // Answers the sandbox store ("complete", "cancel", "fail", "redeliver");
    // returns why it could not, or "". Null when the run has no store.
    std::function<std::string(const std::string& answer)> answerStore;
    // The test advert services the `ad` lines answer for; null when absent.
    platform::SandboxVideoAds* videoAds = nullptr;
    platform::SandboxAdNetwork* adNetwork = nullptr;
};

class ScriptRunner {
public:
    ScriptRunner(engine::Engine& engine, int fps, ScriptHost host = {});

    // Throws ScriptError naming the line of a command that cannot be done;
    // scene data errors (engine::SceneError) pass through untouched.
    void run(const Script& script);
    void execute(const Script& script, const ScriptCommand& command);

    // One frame of 1/fps seconds with the input due in it.
    void frame();
    void frames(std::int64_t count);
    // Frames for `seconds` of unscaled time: ceil(seconds * fps).
    std::int64_t framesFor(double seconds) const;

    InputDriver& input() { return input_; }

    // Where a tap on the object lands: its collider's centre, else its position.
    static engine::Vec2 tapPoint(engine::Engine& engine, const engine::GameObject& object);

private:
    void tapAndSettle(engine::Vec2 screen);
    // "" when done, else why the answer cannot be given now.
    std::string answerAd(const AdAnswer& answer);
    void flushInput();

    engine::Engine& engine_;
    int fps_;
    ScriptHost host_;
    InputDriver input_;
};

}  // namespace app
