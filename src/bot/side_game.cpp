/*
 * Runs a separate engine on headless services and steps it one fixed frame at a time. Finger calls
 * only note an event, which the next frame() hands to the engine's input before stepping; view()
 * then reads what the renderer last received.
 */
#include "bot/side_game.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/engine.hpp"
#include "shared/language_setting.hpp"
#include "shared/sound_settings.hpp"

namespace bot {

SideGame::SideGame(const engine::ComponentRegistry& registry, const std::string& assetDir,
                   const std::string& scene, std::uint64_t seed, const std::string* sceneText)
    : audio_(assetDir),
      clock_(kFixedStartTime),
      device_((std::filesystem::temp_directory_path() / "farmstead-bot").string()) {
    engine::EngineConfig config;
    config.assetDir = assetDir;
    config.seed = seed;
    // The services are members declared ahead of engine_, so they are built before the engine and
    // destroyed after it.
    engine_ = std::make_unique<engine::Engine>(
        registry, engine::EngineServices{renderer_, audio_, profile_, clock_, device_}, config);
    // The start of any headless run: the build list, then the settings (here
    // the defaults of a fresh profile) from the first frame on.
    engine_->loadBuildList();
    game::LanguageSetting::applyAtStart(*engine_);
    game::SoundSettings::apply(engine_->profile(), engine_->audio());
    std::string first = scene;
    if (sceneText) {
        engine_->loader().addSceneText(scene, *sceneText);
        engine_->scenes().addToBuildList(scene);
    } else if (first.empty()) {
        if (engine_->scenes().buildList().empty())
            throw std::runtime_error("the build list names no scene");
        first = engine_->scenes().buildList().front();
    }
    engine_->loadSceneNow(first);
}

SideGame::~SideGame() = default;

const ScreenView& SideGame::view() const {
    // A new frame replaces the view in place, so sprite and text pointers taken from the old one
    // must not be kept.
    if (!view_ || viewFrame_ != renderer_.framesRendered()) {
        view_.emplace(renderer_.lastDrawList());
        viewFrame_ = renderer_.framesRendered();
    }
    return *view_;
}

// There is room for one pending event: a release noted before the next frame() would overwrite
// this press.
void SideGame::fingerDown(engine::Vec2 screen) {
    finger_ = Finger::Down;
    fingerAt_ = screen;
}

void SideGame::fingerUp(engine::Vec2 screen) {
    finger_ = Finger::Up;
    fingerAt_ = screen;
}

void SideGame::frame() {
    engine::Input& input = engine_->input();
    input.beginFrame();
    if (finger_ == Finger::Down) input.fingerDown(0, fingerAt_);
    if (finger_ == Finger::Up) input.fingerUp(0, fingerAt_);
    // Cleared so that each event is delivered in one frame only.
    finger_ = Finger::None;
    engine_->step(1.0f / static_cast<float>(kFps));
}

}  // namespace bot
