// Stops a scene load from a component's awake() when the scene gives it data it
// cannot run with, naming the file, the object and the field like the loader.
#pragma once

#include <string>

namespace engine {
class Component;
}

namespace game {

[[noreturn]] void sceneFault(const engine::Component& component, const std::string& field,
                             const std::string& what);

// For a component that plays sounds (playSfx, playOneshotSFX, a tap's sound):
// stops the load when its object has no sound source to play them through.
void needSoundSource(const engine::Component& component);

}  // namespace game
