#include "shared/scene_fault.hpp"

#include "engine/audio_source.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/scene_manager.hpp"

namespace game {

void sceneFault(const engine::Component& component, const std::string& field,
                const std::string& what) {
    // During a load the loader names the file it is reading; a copy made
    // later belongs to the active scene.
    const engine::GameObject& object = component.gameObject();
    const std::string file =
        object.loading ? std::string() : "scenes/" + component.scenes().activeName() + ".json";
    throw engine::SceneError(file, object.name(), field, what);
}

void needSoundSource(const engine::Component& component) {
    if (!component.getComponent<engine::AudioSource>()) {
        sceneFault(component, "components",
                   "plays sounds, so its object needs a sound source (AudioSource)");
    }
}

}  // namespace game
