/*
 * Shows or hides a move button by asking the loading panel, on each update, how many units the
 * button's side holds, so nothing has to notify it when units move.
 */
#include "goods/truck_sell_btn_controller.hpp"

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void TruckSellBtnController::awake() {
    // Unset in a panel row's template: the panel sets it when it builds the row.
    if (truckLoadPanel && !truckLoadPanel->getComponent<TruckLoadPanelController>()) {
        sceneFault(*this, "truckLoadPanel",
                   "expected the object with the TruckLoadPanelController");
    }
    if (!getComponent<engine::SpriteRenderer>() || !getComponent<engine::BoxCollider>()) {
        sceneFault(*this, "btnID", "a move button needs a sprite renderer and a box collider");
    }
}

void TruckSellBtnController::update() {
    checkQuantity();
}

void TruckSellBtnController::checkQuantity() {
    auto* panel =
        truckLoadPanel ? truckLoadPanel->getComponent<TruckLoadPanelController>() : nullptr;
    // No panel counts as nothing to move. A btnID of 2 asks about product 2 on the storehouse
    // side, -2 about the same product on the truck.
    const bool any = panel && panel->getItemQuantity(btnID) != 0;
    getComponent<engine::SpriteRenderer>()->visible = any;
    // The collider follows the picture, so a hidden button takes no tap.
    getComponent<engine::BoxCollider>()->setEnabled(any);
    if (auto* caption = gameObject().getComponentInChildren<engine::TextLabel>())
        caption->visible = any;
}

}  // namespace game
