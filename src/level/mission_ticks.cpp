/*
 * Hides the ticks at start, then each frame compares every slot's live mission count with its
 * required amount and switches its tick to match.
 */
#include "level/mission_ticks.hpp"

#include "effects/scale_bump.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "shared/mission_pills.hpp"

namespace game {

void MissionTicks::start() {
    for (auto& tick : ticks) {
        if (tick) tick->setActive(false);
    }
}

void MissionTicks::update() {
    const MissionPills* level = missionPillsOf(scene());
    if (!level) return;
    const std::vector<MissionConfig>& missions = level->levelMissions();
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (!ticks[i]) continue;
        bool met = false;
        if (i < missions.size()) met = level->currentOf(missions[i]) >= missions[i].requiredAmount;
        // Acting on a change alone keeps the bump from restarting every frame; slots past the last
        // mission count as unmet.
        if (ticks[i]->activeSelf() == met) continue;
        ticks[i]->setActive(met);
        if (met) ScaleBump::bump(*ticks[i], 1.6f, 0.35f);
    }
}

}  // namespace game
