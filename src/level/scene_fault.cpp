#include "level/scene_fault.hpp"

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/scene_manager.hpp"

namespace game {

void sceneFault(const engine::Component& component, const std::string& field,
                const std::string& what) {
    // While a scene is being built the active name is still the previous
    // scene's, so only a copy made later can name its file for sure.
    const engine::GameObject& object = component.gameObject();
    const std::string file = object.loading ? std::string("the scene being loaded")
                                            : "scenes/" + component.scenes().activeName() + ".json";
    throw engine::SceneError(file, object.name(), field, what);
}

}  // namespace game
