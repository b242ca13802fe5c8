/*
 * Copies the panel's count for one signed product id into the text label on its own object every
 * frame, after awake() has checked that panel and label exist.
 */
#include "goods/item_quantity_counter.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/text_label.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void ItemQuantityCounter::awake() {
    if (!tlpc || !tlpc->getComponent<TruckLoadPanelController>()) {
        sceneFault(*this, "tlpc", "expected the object with the TruckLoadPanelController");
    }
    if (!getComponent<engine::TextLabel>()) {
        sceneFault(*this, "counterID", "a count needs a text label on its object");
    }
}

void ItemQuantityCounter::update() {
    auto* panel = tlpc ? tlpc->getComponent<TruckLoadPanelController>() : nullptr;
    // Without a panel the label and quantity keep their last values.
    if (!panel) return;
    quantity = panel->getItemQuantity(counterID);
    getComponent<engine::TextLabel>()->text = "x" + std::to_string(quantity);
}

}  // namespace game
