/*
 * Keeps component types by name, starting with the five built-in ones, and finds them again by
 * that name or by C++ type.
 */
#include "engine/component_registry.hpp"

#include "engine/audio_source.hpp"
#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"

namespace engine {

ComponentRegistry::ComponentRegistry() {
    add<Camera>("Camera");
    add<SpriteRenderer>("SpriteRenderer");
    add<TextLabel>("TextLabel");
    add<BoxCollider>("BoxCollider");
    add<AudioSource>("AudioSource");
}

const Scene& loadedScene(const Engine& engine) {
    return engine.scene();
}

const ComponentType* ComponentRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// Goes from C++ type to name to entry, so a class registered under two names is found under the
// later one.
const ComponentType* ComponentRegistry::findByType(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : find(it->second);
}

void ComponentRegistry::addType(ComponentType type) {
    // One throwaway instance tells us the C++ type behind the name.
    auto sample = type.create();
    // typeid on a reference to a polymorphic class gives the dynamic type, here Camera, say,
    // rather than Component.
    const Component& ref = *sample;
    byType_[std::type_index(typeid(ref))] = type.name;
    std::string name = type.name;
    types_[name] = std::move(type);
}

}  // namespace engine
