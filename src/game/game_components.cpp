#include "game/game_components.hpp"

#include "engine/component_registry.hpp"

namespace game {

// One line per component type; keep each subsystem's lines together.
void registerGameComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
