// On the truck's loading panel: a star beside each kind of goods a mission of
// the level counts (the "<Name>-MissionMark" part of its row), and a warning
// while the truck side holds units the storehouse needs to keep that mission
// ("Selling these drops the egg mission"). Reads the level's missions through
// MissionPills and the rows from the products table.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/text_label.hpp"

namespace game {

class MissionGoodsMarks final : public engine::Component {
public:
    static void describe(engine::Fields<MissionGoodsMarks>& f) {
        f.field("warning", &MissionGoodsMarks::warning);
    }

    // The row part that carries the star; the row builder leaves its picture.
    static constexpr const char* kMarkRole = "MissionMark";

    engine::ComponentRef<engine::TextLabel> warning;

    void update() override;
    // The warning for the truck side as it stands; empty when no mission drops.
    std::string warningText() const;
};

}  // namespace game
