// libFuzzer target: any bytes as a scene file, loaded with every game
// component registered and run for a few frames. Bad data must end in a
// SceneError; anything else (a crash, a sanitizer report, another exception)
// is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "engine/scene_error.hpp"
#include "game/game_components.hpp"
#include "platform/headless_audio_backend.hpp"
#include "platform/headless_device.hpp"
#include "platform/manual_clock.hpp"
#include "platform/memory_profile_store.hpp"
#include "platform/null_render_backend.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        game::registerGameComponents(r);
        return r;
    }();
    platform::NullRenderBackend renderer;
    platform::HeadlessAudioBackend audio(FARM_FUZZ_ASSET_DIR);
    platform::MemoryProfileStore profile;
    platform::ManualClock clock(1767225600);
    platform::HeadlessDevice device(FARM_FUZZ_DATA_DIR);
    engine::EngineConfig config;
    config.assetDir = FARM_FUZZ_ASSET_DIR;
    config.render = true;  // the draw list reads every renderer and label
    engine::Engine engine(registry, {renderer, audio, profile, clock, device}, config);
    engine.loadBuildList();
    engine.loader().addSceneText("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    try {
        engine.loadSceneNow("Fuzz");
        for (int frame = 0; frame < 3; ++frame) engine.step(1.0f / 60);
    } catch (const engine::SceneError&) {
        // Refused with a message: what bad data must do.
    }
    return 0;
}
