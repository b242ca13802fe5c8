// The storehouse ("Hunger", the object named and tagged so): the goods collected
// in the running level, 40 space units of them. It recounts its space and value
// every frame, shows one picture per stored unit in its slots and a fill bar,
// and on request shows a hint arrow when a product does not fit.
//
// What the rest of the level may use, always through the class (the list can
// be replaced by the truck panel, so never keep a reference to it):
// - availableProductIDs: the stored items, oldest first; append one per unit
//   collected (storeItem() builds it from the catalogue);
// - freeSpace, usedSpace, totalItemsPrice: as of the last recount (they lag an
//   append by up to one frame);
// - checkItemAvailability(id), removeItem(id, amount), takeItem(id);
// - requestHungerArrow() on the storehouse component, for a product that does
//   not fit.
#pragma once

#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/sprite_renderer.hpp"

namespace game {

// One unit of goods: x = product id, y = space, z = price (whole numbers).
using StoredItem = engine::Vec3;

class HungerController final : public engine::Component {
public:
    static void describe(engine::Fields<HungerController>& f) {
        f.field("hungerArrow", &HungerController::hungerArrow)
            .field("hungerProgressBar", &HungerController::hungerProgressBar)
            .field("fullProgressBarLength", &HungerController::fullProgressBarLength)
            .field("HungerItemsImage", &HungerController::HungerItemsImage)
            .field("hungerItemDummies", &HungerController::hungerItemDummies);
    }

    static constexpr int kProductPictures = 7;  // ids 1 to 7

    // Class-wide state, reset when a storehouse is created.
    static inline int totalSpace = 40;
    static inline float freeSpace = 40;
    static inline float usedSpace = 0;
    static inline int totalItemsPrice = 0;
    static inline std::vector<StoredItem> availableProductIDs;

    // How many stored items have this product id.
    static int checkItemAvailability(int _itemID);
    // Removes up to `_amount` stored items of this id, newest first.
    static void removeItem(int _itemID, int _amount);
    // Takes the oldest stored item of this id out of the list; nothing when
    // none is stored.
    static std::optional<StoredItem> takeItem(int _itemID);
    // The catalogue's record for one unit of a product.
    static StoredItem makeStoredItem(int productId);
    // Appends one unit of a product to the list.
    static void storeItem(int productId);

    // Found when the storehouse is created: the active object tagged "HungerArrow".
    engine::ObjectRef hungerArrow;
    // Its local y scale is the bar's length; its pivot makes it grow from one end.
    engine::ObjectRef hungerProgressBar;
    float fullProgressBarLength = 0;  // the bar's y scale when the storehouse is created
    // Entry id - 1 pictures product id.
    std::vector<engine::Material> HungerItemsImage;
    // Slot i shows stored item i; at least totalSpace of them.
    std::vector<engine::ComponentRef<engine::SpriteRenderer>> hungerItemDummies;

    void awake() override;
    void start() override;
    void update() override;

    void calculateHungerSpace();
    void renderHungerItemsIngame();
    // Shows the hint arrow for 2 seconds of game time.
    engine::Routine showHungerArrow();
    // Starts showHungerArrow() on the storehouse itself, so it completes
    // whoever asked for it.
    void requestHungerArrow();

    // The pictures of the newest stored items may still be flying in from the
    // field: their slots stay empty until they land. The items themselves are
    // stored (and counted) from the tap on. holdSlotPicture() is called right
    // after an item is appended and returns the slot it will show in;
    // releaseSlotPicture() when its picture has landed or is gone.
    int holdSlotPicture();
    void releaseSlotPicture();
    int picturesOnTheirWay() const { return picturesOnTheirWay_; }
    // The slot's object, or null for an index past the slots.
    engine::GameObject* slotObject(int index) const;

private:
    void checkScene() const;

    int picturesOnTheirWay_ = 0;
};

}  // namespace game
