// A second game run inside this process for the bot to play, headless: its
// own engine over the same components at a fixed frame time and a seeded
// random, a renderer that keeps each frame for the bot's eyes, no sound, a
// profile in memory, the clock of a fixed day and no language but the base
// one, so a run gives the same on every machine and nothing it does reaches
// the player's own game or profile.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bot/screen_view.hpp"
#include "engine/math.hpp"
#include "platform/headless_audio_backend.hpp"
#include "platform/headless_device.hpp"
#include "platform/manual_clock.hpp"
#include "platform/memory_profile_store.hpp"
#include "platform/null_render_backend.hpp"

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace bot {

class SideGame {
public:
    static constexpr int kFps = 60;
    // The day every run starts on (as a headless run with a profile in memory).
    static constexpr std::int64_t kFixedStartTime = 1767225600;

    // Opens `scene` ("" for the first scene of the build list). With
    // `sceneText` the scene is that text, added to the build list under
    // `scene`. Throws engine::SceneError on bad data and std::runtime_error
    // when there is nothing to open.
    SideGame(const engine::ComponentRegistry& registry, const std::string& assetDir,
             const std::string& scene, std::uint64_t seed, const std::string* sceneText = nullptr);
    ~SideGame();
    SideGame(const SideGame&) = delete;
    SideGame& operator=(const SideGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    platform::ManualClock& clock() { return clock_; }
    platform::MemoryProfileStore& profile() { return profile_; }

    // One frame of 1/kFps seconds; a finger put down or lifted since the last
    // frame reaches the game in it.
    void frame();
    void fingerDown(engine::Vec2 screen);
    void fingerUp(engine::Vec2 screen);
    // The frame just drawn, as the renderer was handed it: read once a frame,
    // however many ask (the score keeper, the player, a script's runner).
    const ScreenView& view() const;

private:
    platform::NullRenderBackend renderer_;
    platform::HeadlessAudioBackend audio_;
    platform::MemoryProfileStore profile_;
    platform::ManualClock clock_;
    platform::HeadlessDevice device_;
    std::unique_ptr<engine::Engine> engine_;
    mutable std::optional<ScreenView> view_;
    mutable int viewFrame_ = -1;  // the renderer's frame it shows
    enum class Finger { None, Down, Up } finger_ = Finger::None;
    engine::Vec2 fingerAt_;
};

}  // namespace bot
