// The storehouse's landing effect bumps the heads-up display's mission pills
// that count a product, the truck's panel marks the goods missions need, and
// the missions pill lays itself out for the level's missions, without seeing
// the level controller, which implements this.
#pragma once

#include <vector>

#include "engine/game_object.hpp"
#include "engine/material.hpp"
#include "shared/mission_config.hpp"
#include "shared/products.hpp"

namespace engine {
class Scene;
}

namespace game {

class MissionPills {
public:
    // The pills of the missions that count this product.
    virtual std::vector<engine::GameObject*> pillsCounting(ProductId product) const = 0;
    // Units of the product the level's missions ask for (the largest, when two
    // count it); 0 when no mission counts it. The truck's panel marks these.
    virtual int requiredOf(ProductId product) const = 0;
    // The level's missions, as the scene gives them to the level controller.
    virtual const std::vector<MissionConfig>& levelMissions() const = 0;
    // How much of what the mission counts the level has now.
    virtual int currentOf(const MissionConfig& mission) const = 0;
    // The picture of a mission on the pills and the start panel.
    virtual engine::Material pictureOf(const MissionConfig& mission) const = 0;

protected:
    ~MissionPills() = default;
};

// The level's missions in this scene, or null outside a level.
const MissionPills* missionPillsOf(const engine::Scene& scene);

}  // namespace game
