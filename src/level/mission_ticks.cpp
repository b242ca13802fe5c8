/*
 * Compares live mission counts with their targets every frame, through a controller looked up once
 * in start(), and shows or hides each slot's tick to match.
 */
#include "level/mission_ticks.hpp"

#include "effects/scale_bump.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "level/game_controller.hpp"

namespace game {

void MissionTicks::start() {
    if (auto* level = scene().findWithTag("GameController")) controller_ = level->ref();
    for (auto& tick : ticks) {
        if (tick) tick->setActive(false);
    }
}

void MissionTicks::update() {
    auto* controller = controller_ ? controller_->getComponent<GameController>() : nullptr;
    if (!controller) return;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (!ticks[i]) continue;
        bool met = false;
        // A tick beyond the last mission stays unmet and so remains hidden.
        if (i < controller->missions.size()) {
            const MissionConfig& mission = controller->missions[i];
            met = controller->resolveMissionCurrentInventory(mission) >= mission.requiredAmount;
        }
        // Skipping unchanged ticks makes the bump play once per completion, not every frame.
        if (ticks[i]->activeSelf() == met) continue;
        ticks[i]->setActive(met);
        if (met) ScaleBump::bump(*ticks[i], 1.6f, 0.35f);
    }
}

}  // namespace game
