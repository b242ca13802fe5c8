// The engine: owns the live scene and the frame loop, and hands components the
// services the platform supplies. One step() is one frame:
//   1. clocks advance; a change of application focus is reported; outside
//      services (adverts, sharing, the store) hand over their answers and may
//      take the pointer;  2. start() for components due to start;
//   3. the released tap's target is found (FrameTaps);
//   4. overlap and mouse-up-over-collider reports;  5. update() in execution order;
//   6. routines resume;  7. due destructions happen;  8. audio and rendering;
//   9. a requested scene load replaces the scene.
// Input for the frame is fed before step() (Input::beginFrame, then events).
#pragma once

#include <cassert>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/component_registry.hpp"
#include "engine/frame_taps.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/render_backend.hpp"
#include "engine/scene.hpp"
#include "engine/scene_loader.hpp"
#include "engine/scene_manager.hpp"
#include "engine/strings.hpp"
#include "engine/time.hpp"

namespace engine {

class RenderBackend;
class AudioBackend;
class ProfileStore;
class Clock;
class Device;
class VideoAdService;
class AdNetwork;
class ShareService;
class StoreService;

struct EngineServices {
    RenderBackend& renderer;
    AudioBackend& audio;
    ProfileStore& profile;
    Clock& clock;
    Device& device;
    // Outside services; null ones are replaced by stand-ins that offer nothing.
    VideoAdService* videoAds = nullptr;
    AdNetwork* adNetwork = nullptr;
    ShareService* sharing = nullptr;
    StoreService* store = nullptr;  // none: purchases are refused
};

// The screen shapes the game fills; beyond them it shows bars.
constexpr float kNarrowestScreen = 4.0f / 3.0f;
constexpr float kWidestScreen = 21.0f / 9.0f;

struct EngineConfig {
    std::string assetDir;  // build/assets: scenes, templates, textures, sounds, fonts
    std::uint64_t seed = 1;
    float designWidth = 1280, designHeight = 720;
    bool render = true;  // false skips building the draw list (fast tests)
    // The developer keys of a level (reload, money, a bear, a dying animal).
    // On for tests and headless runs; a player's window has them only with --dev.
    bool developerKeys = true;
};

class Engine {
public:
    Engine(const ComponentRegistry& registry, EngineServices services, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Reads assets/scenes/build.json when present.
    void loadBuildList();
    // Loads a scene at once (start-up and tests); throws SceneError.
    void loadSceneNow(const std::string& name);
    // One frame of `unscaledDt` seconds.
    void step(float unscaledDt);

    GameObject& createObject(std::string name);
    GameObject& instantiate(const TemplateRef& tmpl, Vec3 position, Vec3 rotation = {});
    void destroy(GameObject& object, float delay = 0);
    void dontDestroyOnLoad(GameObject& object);
    void startRoutine(Component& owner, Routine routine);

    // The window gained or lost focus, or the app went to or came back from the
    // background. Components hear of it (onApplicationFocus) at the start of
    // the next frame.
    void setApplicationFocus(bool focused);
    bool applicationFocused() const { return focused_; }

    // The player's texts, in the language last set (the base language at first).
    Strings& strings() { return strings_; }
    const Strings& strings() const { return strings_; }
    // Switches the texts to `code` and tells the scene: every label with a key
    // shows its text anew, then onLanguageChanged() runs on every live
    // component. False, changing nothing, when the language has no table.
    bool setLanguage(const std::string& code);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    // What this frame's released tap landed on, as found before any component ran.
    const FrameTaps& frameTaps() const { return frameTaps_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    Random& random() { return random_; }
    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    SceneLoader& loader() { return loader_; }
    Physics& physics() { return physics_; }
    Audio& audio() { return audio_; }
    const Audio& audio() const { return audio_; }
    ProfileStore& profile() const { return services_.profile; }
    Clock& clock() const { return services_.clock; }
    Device& device() const { return services_.device; }
    StoreService* store() const { return services_.store; }
    RenderBackend& renderer() const { return services_.renderer; }
    VideoAdService& videoAds() const { return *videoAds_; }
    AdNetwork& adNetwork() const { return *adNetwork_; }
    ShareService& sharing() const { return *sharing_; }
    const ComponentRegistry& registry() const { return registry_; }
    const EngineConfig& config() const { return config_; }

    // The screen's shape, set by the platform from the window (or the headless
    // run's --screen). The design screen stays whole in the middle; a screen of
    // another shape shows more of the world on two sides, up to 4:3 and 21:9.
    void setScreenSize(float width, float height);
    // How much of the world the screen shows, in design pixels (the design size
    // itself on a 16:9 screen): never less than the design size.
    Vec2 visibleDesignSize() const { return visibleDesign_; }
    // Design pixels at the bottom of the screen that a notice of the
    // platform's own covers (above any advert banner): what the player taps
    // keeps clear of it as of the banner.
    void setBottomNoticeHeight(float designPixels) { bottomNotice_ = designPixels; }
    float bottomNoticeHeight() const { return bottomNotice_; }

    // The draw list of the current scene (what render() hands the backend).
    DrawList buildDrawList() const;
    // Hands the backend the last frame if it has not had it yet (a backend that
    // does not draw every frame), then saves it as a PNG; false as the backend.
    bool saveScreenshot(const std::string& path);

    // Components in execution order (engine and loader bookkeeping).
    void registerComponent(Component& component);
    // Throws away objects of a load that failed half way; no hooks run.
    void discard(const std::vector<GameObject*>& objects);
    // A routine ended by an exception: a scene error goes on up and stops the
    // run as one from a hook does; anything else is logged and play goes on.
    void routineFailed(const std::string& type, const std::string& objectName,
                       const std::exception_ptr& error);
    std::uint64_t nextSequence() { return ++sequence_; }
    std::uint64_t nextObjectId() { return ++objectId_; }
    // A template's trial build is thrown away whole: the ids it took are
    // handed out again, so a level builds the same ids whichever templates
    // its file happens to name on the way.
    std::uint64_t objectIdMark() const { return objectId_; }
    void reuseObjectIdsAfter(std::uint64_t mark) {
        assert(mark <= objectId_);
        objectId_ = mark;
    }

private:
    struct RoutineSlot;
    void reportFocus();
    void runOutsideServices();
    void runStarts();
    void runUpdates();
    void runRoutines();
    void runDestructions();
    void replaceScene(const std::string& name);
    // Runs onDestroy() for every object marked for destruction and removes them.
    void removePending();
    void drawHeldFrame();
    void prepareTextures();

    const ComponentRegistry& registry_;
    EngineServices services_;
    EngineConfig config_;
    Time time_;
    Input input_;
    FrameTaps frameTaps_;
    Log log_;
    Strings strings_;
    Random random_;
    Scene scene_;
    SceneManager scenes_;
    Physics physics_;
    Audio audio_;
    SceneLoader loader_;
    std::vector<Component*> ordered_;
    std::vector<Component*> updaters_;   // ordered_ less the built-ins (no start, no update)
    std::vector<Component*> updating_;   // runUpdates' copy of updaters_, reused
    bool destructionsDue_ = false;       // an object was marked since removePending
    std::vector<Component*> unstarted_;  // in execution order too
    std::vector<Component*> drawables_;  // sprite renderers and text labels
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    struct DelayedDestroy {
        ObjectRef object;
        float remaining;
        std::uint64_t frame;  // the countdown starts with the next frame
    };
    std::vector<DelayedDestroy> delayed_;
    std::uint64_t sequence_ = 0, objectId_ = 0;
    bool frameHeld_ = false;  // a frame stepped but not handed to the backend
    bool focused_ = true, focusReported_ = true;
    std::unique_ptr<VideoAdService> ownVideoAds_;
    std::unique_ptr<AdNetwork> ownAdNetwork_;
    std::unique_ptr<ShareService> ownSharing_;
    VideoAdService* videoAds_ = nullptr;
    AdNetwork* adNetwork_ = nullptr;
    ShareService* sharing_ = nullptr;
    Vec2 visibleDesign_;
    float bottomNotice_ = 0;
};

}  // namespace engine
