// On the truck's loading panel: a warning while the truck side holds units the
// storehouse needs to keep a mission of the level met ("Selling these drops
// the egg mission"). Reads the level's missions through MissionPills.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/text_label.hpp"

namespace game {

class MissionSaleWarning final : public engine::Component {
public:
    static void describe(engine::Fields<MissionSaleWarning>& f) {
        f.field("warning", &MissionSaleWarning::warning);
    }

    engine::ComponentRef<engine::TextLabel> warning;

    void update() override;
    // The warning for the truck side as it stands; empty when no mission drops.
    std::string warningText() const;
};

}  // namespace game
