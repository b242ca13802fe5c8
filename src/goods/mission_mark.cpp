/*
 * Sets the sprite's visibility anew every frame, so a product assigned after awake() still takes
 * effect.
 */
#include "goods/mission_mark.hpp"

#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "shared/mission_pills.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void MissionMark::awake() {
    if (!getComponent<engine::SpriteRenderer>()) {
        sceneFault(*this, "product", "a mission mark needs a sprite on its object");
    }
}

void MissionMark::update() {
    const MissionPills* missions = missionPillsOf(scene());
    // A product value of 0 counts as unset and hides the star, as does a level without missions.
    getComponent<engine::SpriteRenderer>()->visible =
        missions && product.value != 0 && missions->requiredOf(product) > 0;
}

}  // namespace game
