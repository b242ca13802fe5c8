// The game on SDL's offscreen OpenGL renderer, as a headless run with
// screenshots or the P1 frame benchmark needs it: a window, the real render
// backend, headless audio, an in-memory profile and a fixed frame time.
#pragma once

#include <memory>
#include <string>

#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "platform/headless_audio_backend.hpp"
#include "platform/headless_device.hpp"
#include "platform/manual_clock.hpp"
#include "platform/memory_profile_store.hpp"
#include "platform/platform_log.hpp"
#include "platform/sdl_render_backend.hpp"
#include "platform/sdl_window.hpp"

namespace benchmark {
class State;
}

class RenderedGame {
public:
    // Throws std::runtime_error when no offscreen renderer can start.
    // `width` x `height`: the window's (and the screen's) size in pixels.
    explicit RenderedGame(platform::SdlRenderBackend::Mode mode, std::uint64_t seed = 1,
                          int width = 1280, int height = 720);
    ~RenderedGame();

    engine::Engine& engine() { return *engine_; }
    platform::SdlRenderBackend& renderer() { return *renderer_; }
    platform::SdlWindow& window() { return *window_; }
    void frame();
    void frames(int n);
    // A finger down and up on the named active object's position (one frame each).
    void tapObject(const std::string& name);
    // Loads the first level and begins play past its start panel.
    void startFirstLevel();

private:
    platform::PlatformLog platformLog_;
    std::unique_ptr<platform::SdlWindow> window_;
    std::unique_ptr<platform::SdlRenderBackend> renderer_;
    platform::HeadlessAudioBackend audio_;
    platform::MemoryProfileStore profile_;
    platform::ManualClock clock_{1767225600};
    platform::HeadlessDevice device_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
};

// A rendered game, or null with the benchmark skipped where no renderer starts.
std::unique_ptr<RenderedGame> openRenderedGame(benchmark::State& state,
                                               platform::SdlRenderBackend::Mode mode,
                                               std::uint64_t seed = 1, int width = 1280,
                                               int height = 720);
