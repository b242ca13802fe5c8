// One mission objective of a level: what to count and how much of it is
// needed. The level controller counts each mission live in every frame.
#pragma once

#include "engine/fields.hpp"
#include "shared/mission_type.hpp"

namespace game {

struct MissionConfig {
    static void describe(engine::Fields<MissionConfig>& f) {
        f.field("missionType", &MissionConfig::missionType)
            .field("requiredAmount", &MissionConfig::requiredAmount);
    }
    missions missionType = missions::MoneyRequired;
    int requiredAmount = 0;
};

}  // namespace game
