/*
 * Answers a good landing in the storehouse: bumps its slot and the pills of missions counting it,
 * then spawns plusOne and plays the sound where those are set. ProductPicture::fly() calls it
 * after releasing the slot, and only for a unit still stored.
 */
#include "goods/store_feedback.hpp"

#include "effects/scale_bump.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "goods/hunger_controller.hpp"
#include "shared/mission_pills.hpp"
#include "shared/scene_fault.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

void StoreFeedback::awake() {
    if (landSfx) needSoundSource(*this);
}

void StoreFeedback::landed(ProductId productId, int slot) {
    // Stays the storehouse's own position when there is no slot object, as for an index past the
    // slots.
    engine::Vec3 at = transform().position();
    if (auto* hunger = getComponent<HungerController>()) {
        if (engine::GameObject* slotObject = hunger->slotObject(slot)) {
            ScaleBump::bump(*slotObject, 1.45f, 0.3f);
            at = slotObject->transform().position();
        }
    }
    if (const MissionPills* missions = missionPillsOf(scene())) {
        for (engine::GameObject* pill : missions->pillsCounting(productId)) {
            ScaleBump::bump(*pill, 1.25f, 0.3f);
        }
    }
    if (plusOne) instantiate(plusOne, at + plusOneOffset);
    if (landSfx) playOneshotSFX(*this, landSfx);
}

}  // namespace game
