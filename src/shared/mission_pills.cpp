/*
 * Finds the level's mission pills through the object tagged GameController, null when either is
 * missing.
 */
#include "shared/mission_pills.hpp"

#include "engine/scene.hpp"

namespace game {

const MissionPills* missionPillsOf(const engine::Scene& scene) {
    const engine::GameObject* level = scene.findWithTag("GameController");
    return level ? level->getComponent<MissionPills>() : nullptr;
}

}  // namespace game
