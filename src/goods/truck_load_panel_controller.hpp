// The truck's loading panel, where the player picks the goods to sell. It
// works on a copy of the storehouse taken when it opens: per kind of goods a
// storehouse side and a truck side, buttons that move one unit (or all) across, the
// price total of the truck side, and close, cancel and sell buttons. The
// per-product rows are copies of rowTemplate, one per product the products
// table lets the truck sell, made when the panel is created. Each time it
// opens it shows the rows of the goods the level can have (shownGoods) and
// lays them out in its columns. Only a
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
#include "engine/math.hpp"
#include "engine/refs.hpp"
#include "goods/hunger_controller.hpp"
#include "shared/products.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class TruckManager;

class TruckLoadPanelController final : public engine::Component {
public:
    static void describe(engine::Fields<TruckLoadPanelController>& f) {
        f.field("canTap", &TruckLoadPanelController::canTap)
            .field("tapSfx", &TruckLoadPanelController::tapSfx)
            .field("selectedItemsPriceUI", &TruckLoadPanelController::selectedItemsPriceUI)
            .field("rowTemplate", &TruckLoadPanelController::rowTemplate)
            .field("firstRowY", &TruckLoadPanelController::firstRowY)
            .field("rowSpacing", &TruckLoadPanelController::rowSpacing)
            .field("lowestRowY", &TruckLoadPanelController::lowestRowY)
            .field("columns", &TruckLoadPanelController::columns)
            .field("columnSpacing", &TruckLoadPanelController::columnSpacing)
            .field("availableItemIDs", &TruckLoadPanelController::availableItemIDs)
            .field("exportItemIDs", &TruckLoadPanelController::exportItemIDs);
    }

    static constexpr float kPressFactor = 0.85f;  // the buttons press in
    static constexpr float kPressSpeed = 9;

    // Class-wide: the price total of the truck side, recounted every frame.

    bool canTap = true;
    engine::ClipRef tapSfx;
    engine::ComponentRef<engine::TextLabel> selectedItemsPriceUI;
    // One product's row: pictures (sprites without a move button or mission
    // mark), counts and move buttons whose ids say the side (+1 the
    // storehouse's, -1 the truck's), and the star a mission of the product shows.
    engine::TemplateRef rowTemplate;
    float firstRowY = 0;   // the top row's y on the panel
    float rowSpacing = 1;  // between rows, closer when they would pass lowestRowY
    float lowestRowY = 0;
    // The rows stand in this many columns side by side, filled one after the
    // other top to bottom, their centres columnSpacing apart around the panel's
    // middle: rows far enough apart for a thumb however many goods there are.
    int columns = 1;
    float columnSpacing = 0;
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

    // The rows shown when the panel opens: the goods the level can have (what
    // its animals lay, on the field or for sale, what its factories take and
    // make, a caught bear where bears come, what its missions count and what
    // the storehouse holds). A level whose goods all have one of the panel's
    // first kClassicRows rows shows those rows, where players have always
    // found them.
    std::vector<ProductId> shownGoods() const;
    static constexpr int kClassicRows = 7;

private:
    // One part of a row (a picture, a count, a button, the mission star) as
    // the row template placed it.
    struct RowPart {
        engine::ObjectRef object;
        engine::Vec3 offset;
        engine::Vec3 scale;
        float fontSize = 0;
        bool active = true;
    };
    struct Row {
        ProductId product;
        std::vector<RowPart> parts;
    };

    void buildTapList();
    void buildRows();
    // Shows the rows of shownGoods() in the columns, the others hidden.
    void layoutRows();
    void emptyLists();

    TapPattern taps_;
    std::vector<Row> rows_;
};

}  // namespace game
