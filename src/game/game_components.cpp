#include "game/game_components.hpp"

#include "effects/atlas_texture_animator.hpp"
#include "effects/size_animator.hpp"
#include "engine/component_registry.hpp"
#include "field/grass_controller.hpp"
#include "goods/truck_manager.hpp"
#include "level/pause_manager.hpp"

namespace game {

// One line per component type; keep each subsystem's lines together.
void registerGameComponents(engine::ComponentRegistry& registry) {
    // Visual effects.
    registry.add<SizeAnimator>("SizeAnimator");
    registry.add<AtlasTextureAnimator>("AtlasTextureAnimator");

    // Farm field.
    registry.add<GrassController>("GrassController");

    // Flags the field input reads; their owners come later.
    registry.addStatic("PauseManager.isPaused", &PauseManager::isPaused);
    registry.addStatic("TruckManager.truckLoadPanelIsActive",
                       &TruckManager::truckLoadPanelIsActive);
}

}  // namespace game
