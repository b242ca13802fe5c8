// Planting: a press on the field inside the level's planting rectangle plants
// a grass patch for one unit of well water. Presses on a product, a cage, the
// well, a building or the HUD and its panels plant nothing, and neither does
// any press while the game is paused, the truck's panel is open or the level
// is over; an empty or refilling well refuses with a sound and a red hint
// arrow. The component's own object follows the pointer.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class PlayerInputManager final : public engine::Component {
public:
    static void describe(engine::Fields<PlayerInputManager>& f) {
        f.field("grass", &PlayerInputManager::grass)
            .field("grassPlantSfx", &PlayerInputManager::grassPlantSfx)
            .field("emptySfx", &PlayerInputManager::emptySfx)
            .field("redArrow", &PlayerInputManager::redArrow)
            .field("isFree", &PlayerInputManager::isFree)
            .field("isRedArrowActive", &PlayerInputManager::isRedArrowActive);
    }

    engine::TemplateRef grass;
    engine::ClipRef grassPlantSfx;
    engine::ClipRef emptySfx;
    engine::ObjectRef redArrow;  // normally inactive
    bool isFree = true;
    engine::ObjectRef gc;    // the object tagged "GameController"
    engine::ObjectRef well;  // the object tagged "Well"
    bool isRedArrowActive = false;

    void awake() override;
    void update() override;

    // True when the pointer is over nothing, or the nearest object there is
    // an animal, a bear, the dog or a grass patch.
    bool checkIsFree();

private:
    engine::Routine showRedArrow();
};

}  // namespace game
