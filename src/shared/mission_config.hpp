// One mission objective of a level: what to count and how much of it is
// needed. The level controller counts each mission live in every frame; what a
// kind counts is its row of the mission kinds table (shared/mission_kinds.hpp).
#pragma once

#include <string>

#include "engine/fields.hpp"

namespace game {

struct MissionConfig {
    static void describe(engine::Fields<MissionConfig>& f) {
        f.field("missionType", &MissionConfig::missionType)
            .field("requiredAmount", &MissionConfig::requiredAmount);
    }
    std::string missionType = "MoneyRequired";  // a kind of the mission kinds table
    int requiredAmount = 0;
};

}  // namespace game
