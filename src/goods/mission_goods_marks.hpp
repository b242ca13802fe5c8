// On the truck's loading panel: a star beside each kind of goods a mission of
// the level counts, and a warning while the truck side holds units the
// storehouse needs to keep that mission met ("Selling these drops the egg
// mission"). Reads the level's missions through MissionPills.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"

namespace game {

// One row of the panel: its product and the star that marks it.
struct MissionGoodsRow {
    static void describe(engine::Fields<MissionGoodsRow>& f) {
        f.field("product", &MissionGoodsRow::product)
            .field("name", &MissionGoodsRow::name)
            .field("mark", &MissionGoodsRow::mark);
    }
    int product = 0;
    std::string name;  // as the warning says it: "egg"
    engine::ComponentRef<engine::SpriteRenderer> mark;
};

class MissionGoodsMarks final : public engine::Component {
public:
    static void describe(engine::Fields<MissionGoodsMarks>& f) {
        f.field("rows", &MissionGoodsMarks::rows).field("warning", &MissionGoodsMarks::warning);
    }

    std::vector<MissionGoodsRow> rows;
    engine::ComponentRef<engine::TextLabel> warning;

    void update() override;
    // The warning for the truck side as it stands; empty when no mission drops.
    std::string warningText() const;
};

}  // namespace game
