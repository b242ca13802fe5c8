// The star on a row of the truck's loading panel, shown while a mission of the
// level counts the row's product. Unset in the row's template: the panel sets
// the product when it builds the row.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/products.hpp"

namespace game {

class MissionMark final : public engine::Component {
public:
    static void describe(engine::Fields<MissionMark>& f) {
        f.field("product", &MissionMark::product);
    }

    ProductId product;

    void awake() override;
    void update() override;
};

}  // namespace game
