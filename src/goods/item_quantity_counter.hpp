// A count label of the truck's loading panel: "x" and the units of its signed
// product id on its side (+n the storehouse side, -n the truck side).
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class ItemQuantityCounter final : public engine::Component {
public:
    static void describe(engine::Fields<ItemQuantityCounter>& f) {
        f.field("tlpc", &ItemQuantityCounter::tlpc)
            .field("counterID", &ItemQuantityCounter::counterID)
            .field("quantity", &ItemQuantityCounter::quantity);
    }

    engine::ObjectRef tlpc;  // carries the TruckLoadPanelController
    int counterID = 0;       // signed product id
    int quantity = 0;        // the count last shown

    void awake() override;
    void update() override;
};

}  // namespace game
