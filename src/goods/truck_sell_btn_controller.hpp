// A move button of the truck's loading panel: +n moves one unit of product n
// from the storehouse side to the truck, -n moves one back; with `all` it
// moves every unit of that kind at once. It shows and can be tapped only while
// its side holds a unit to move.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class TruckSellBtnController final : public engine::Component {
public:
    static void describe(engine::Fields<TruckSellBtnController>& f) {
        f.field("btnID", &TruckSellBtnController::btnID)
            .field("truckLoadPanel", &TruckSellBtnController::truckLoadPanel)
            .field("all", &TruckSellBtnController::all);
    }

    int btnID = 0;                     // signed product id
    engine::ObjectRef truckLoadPanel;  // carries the TruckLoadPanelController
    bool all = false;

    void awake() override;
    void update() override;
    void checkQuantity();
};

}  // namespace game
