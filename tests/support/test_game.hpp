// A whole game engine without a window: the game's components registered,
// headless backends, a fixed frame time and seeded random numbers. Tests feed
// taps and keys between frames and read objects, components, the log and dumps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "platform/headless_audio_backend.hpp"
#include "platform/headless_device.hpp"
#include "platform/manual_clock.hpp"
#include "platform/memory_profile_store.hpp"
#include "platform/null_render_backend.hpp"
#include "platform/platform_log.hpp"
#include "platform/sandbox_ad_network.hpp"
#include "platform/sandbox_share.hpp"
#include "platform/sandbox_store.hpp"
#include "platform/sandbox_video_ads.hpp"
#include "shared/level_state.hpp"
#include "shared/products.hpp"

namespace game {
// Product ids in test messages as their numbers.
inline void PrintTo(ProductId id, std::ostream* os) {
    *os << "product " << id.value;
}
}  // namespace game

class TestGame {
public:
    // Registers test-only components next to the game's.
    using Registration = std::function<void(engine::ComponentRegistry&)>;
    using Configuration = std::function<void(engine::EngineConfig&)>;

    // render = true also builds the draw list each frame (see renderer()).
    // `profileStore` replaces the in-memory profile (a file, a store with faults).
    explicit TestGame(std::uint64_t seed = 1, bool render = false, Registration extra = {},
                      Configuration configure = {}, engine::ProfileStore* profileStore = nullptr);
    // A desktop without an advert network: the engine's no-advert services
    // instead of the stand-ins (videoAds() and adNetwork() are then unused).
    struct WithoutAdverts {};
    explicit TestGame(WithoutAdverts, std::uint64_t seed = 1);
    ~TestGame();

    engine::Engine& engine() { return *engine_; }
    // The loaded level's state (money, flags, the storehouse).
    game::LevelState& level() { return game::levelState(engine_->scene()); }
    // One unit of a product into the loaded level's storehouse, priced by the table.
    void store(game::ProductId product) {
        level().storehouse.store(game::products(*engine_).unitOf(product));
    }
    // The in-memory profile (unused when another store was handed over).
    platform::MemoryProfileStore& profile() { return profile_; }
    platform::ManualClock& clock() { return clock_; }
    platform::HeadlessAudioBackend& audio() { return audio_; }
    platform::HeadlessDevice& device() { return device_; }
    platform::NullRenderBackend& renderer() { return renderer_; }
    // Test adverts answered only when a test says so; shares go to picturesRoot().
    platform::SandboxVideoAds& videoAds() { return videoAds_; }
    platform::SandboxAdNetwork& adNetwork() { return adNetwork_; }
    platform::SandboxShare& sharing() { return sharing_; }
    static std::string picturesRoot();
    // The sandbox store; purchases wait for store().answer().
    platform::SandboxStore& store() { return store_; }

    // In-memory scene and template files (same JSON as assets/scenes, assets/templates).
    void addScene(const std::string& name, const std::string& json);
    void addTemplate(const std::string& name, const std::string& json);
    // Loads at once; scenes of build/assets/scenes work too. Throws SceneError.
    void load(const std::string& name);

    void frame();
    void frames(int n);
    // Enough whole frames to cover s seconds of unscaled time.
    void seconds(float s);
    void setFps(int fps) { fps_ = fps; }
    float frameTime() const { return 1.0f / static_cast<float>(fps_); }

    // A finger down on one frame and up on the next, at a world point.
    void tapAt(float worldX, float worldY);
    // Taps the centre of the named active object's collider (else its position).
    void tapObject(const std::string& name);
    // A level opens paused behind its start panel: lets it open and taps
    // "StartBtn", so play runs from the next frame on.
    void startLevel();
    void pressAt(float worldX, float worldY);    // finger down, one frame
    void releaseAt(float worldX, float worldY);  // finger up, one frame
    void key(engine::Key k);                     // down one frame, up the next

    engine::GameObject* find(const std::string& name);     // active objects only
    engine::GameObject* findAny(const std::string& name);  // inactive ones too
    template <class T>
    T* component(const std::string& objectName) {
        engine::GameObject* o = findAny(objectName);
        return o ? o->getComponent<T>() : nullptr;
    }
    std::string dump();
    bool logContains(const std::string& text) const;

private:
    engine::Vec2 toScreen(float worldX, float worldY);

    engine::ComponentRegistry registry_;
    platform::MemoryProfileStore profile_;
    platform::ManualClock clock_;
    platform::HeadlessAudioBackend audio_;
    platform::HeadlessDevice device_;
    platform::NullRenderBackend renderer_;
    platform::PlatformLog platformLog_;
    platform::SandboxVideoAds videoAds_{platform::SandboxMode::Scripted, platformLog_};
    platform::SandboxAdNetwork adNetwork_{platform::SandboxMode::Scripted, platformLog_};
    platform::SandboxShare sharing_;
    platform::SandboxStore store_;
    std::unique_ptr<engine::Engine> engine_;
    int fps_ = 60;

    TestGame(std::uint64_t seed, bool render, Registration extra, Configuration configure,
             engine::ProfileStore* profileStore, bool adverts);
};
