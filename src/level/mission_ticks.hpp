// A tick on every mission pill whose mission is met right now, so the player
// sees what is left to do. Missions count live values, so a tick can go again
// (eggs sold, a chicken taken by a bear). Reads the level's missions through
// the MissionPills seam; ticks[i] belongs to mission slot i.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/refs.hpp"

namespace game {

class MissionTicks final : public engine::Component {
public:
    static void describe(engine::Fields<MissionTicks>& f) {
        f.field("ticks", &MissionTicks::ticks);
    }

    std::vector<engine::ObjectRef> ticks;

    void start() override;
    void update() override;
};

}  // namespace game
