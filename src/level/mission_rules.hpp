// The level's missions and clock, for the level controller: shows the mission
// slots, counts each mission live, wins the level when every mission is met in
// one check, runs the clock, takes the gold prize away after the gold time
// and loses the level after the fail time.
#pragma once

#include <vector>

#include "engine/game_object.hpp"
#include "engine/material.hpp"
#include "shared/mission_config.hpp"
#include "shared/products.hpp"

namespace game {

class GameController;

class MissionRules {
public:
    explicit MissionRules(GameController& level) : c_(level) {}

    // Fills the mission slots of the heads-up display and the start panel.
    void setup();
    // Counts every mission; all met in one check wins (a lost level stays lost).
    void monitor();
    // The clock of the previous frame past the fail time loses the level.
    void checkFailTime();
    void runClock();

    // The mission pill's picture of its kind.
    engine::Material material(const MissionConfig& mission) const;
    int current(const MissionConfig& mission) const;
    // The play set's pills of the missions that count this product.
    std::vector<engine::GameObject*> pillsCounting(ProductId product) const;
    int requiredOf(ProductId product) const;

private:
    GameController& c_;
};

}  // namespace game
