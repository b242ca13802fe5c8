// The truck's loading panel, where the player picks the goods to sell. It
// works on a copy of the storehouse taken when it opens: per kind of goods a
// storehouse side and a truck side, buttons that move one unit across, the
// price total of the truck side, and close, cancel and sell buttons. Only a
// sale touches the storehouse: the loaded units still there leave it and the
// truck is paid for exactly those.
//
// The panel is the one that reads taps on its buttons; the truck (which opens
// it) closes it shortly after a close, cancel or sell and makes the trip, so
// the two always act on the same taps.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/text_label.hpp"
#include "goods/hunger_controller.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class TruckManager;

class TruckLoadPanelController final : public engine::Component {
public:
    static void describe(engine::Fields<TruckLoadPanelController>& f) {
        f.field("canTap", &TruckLoadPanelController::canTap)
            .field("tapSfx", &TruckLoadPanelController::tapSfx)
            .field("selectedItemsPriceUI", &TruckLoadPanelController::selectedItemsPriceUI)
            .field("availableItemIDs", &TruckLoadPanelController::availableItemIDs)
            .field("exportItemIDs", &TruckLoadPanelController::exportItemIDs);
    }

    static constexpr float kPressFactor = 0.85f;  // the buttons press in
    static constexpr float kPressSpeed = 9;

    // Class-wide: the price total of the truck side, recounted every frame.

    bool canTap = true;
    engine::ClipRef tapSfx;
    engine::ComponentRef<engine::TextLabel> selectedItemsPriceUI;
    std::vector<StoredItem> availableItemIDs;  // the storehouse side
    std::vector<StoredItem> exportItemIDs;     // the truck side

    void awake() override;
    // When the panel opens: a fresh copy of the storehouse, an empty truck.
    void onEnable() override;
    void update() override;

    // Units of a signed product id on its side: +n the storehouse side of
    // product n, -n the truck side.
    int getItemQuantity(int itemID) const;
    // Moves one unit as the move button with this signed id asks.
    void updateTruckArrays(int _btnID);
    void removeFromHungerAddToTruck(int _itemID);
    void removeFromTruckAddToHunger(int _itemID);
    void calculateLoadedItemsPrice();
    // Takes the truck side's units out of the live storehouse, those still
    // there, and answers what they fetch; empties both sides.
    int sellLoadedItems();
    // Writes the storehouse side to the log.
    void debugItems() const;

    // Set by the truck that opens this panel.
    engine::ComponentRef<TruckManager> truck;

private:
    void buildTapList();
    void emptyLists();

    TapPattern taps_;
};

}  // namespace game
