// The storehouse ("Hunger", the object named and tagged so): the goods collected
// in the running level, 40 space units of them on a farm without the bigger
// storehouse, more with it (the upgrades table's row of the bought tier). It
// recounts its space and value every frame, shows one picture per stored unit
// in its slots and a fill bar, and on request shows a hint arrow when a
// product does not fit.
//
// With a slotTemplate the storehouse lays its slots out itself as it is
// created: one copy of the template per space unit, under slotsParent, in the
// tier's grid centred on slotsCentre. Without one, the scene's
// hungerItemDummies are the slots, at least one per space unit.
//
// The stored items themselves and their totals live in the level state
// (levelState(scene()).storehouse), where the rest of the level reads and
// changes them; the list can be replaced by the truck panel, so never keep a
// reference to it. What the rest of the level may use here:
// requestHungerArrow(), for a product that does not fit.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/sprite_renderer.hpp"
#include "shared/level_state.hpp"
#include "shared/upgrade_table.hpp"

namespace game {

class HungerController final : public engine::Component {
public:
    static void describe(engine::Fields<HungerController>& f) {
        f.field("hungerArrow", &HungerController::hungerArrow)
            .field("hungerProgressBar", &HungerController::hungerProgressBar)
            .field("fullProgressBarLength", &HungerController::fullProgressBarLength)
            .field("hungerItemDummies", &HungerController::hungerItemDummies)
            .field("slotTemplate", &HungerController::slotTemplate)
            .field("slotsParent", &HungerController::slotsParent)
            .field("slotsCentre", &HungerController::slotsCentre);
    }

    // Found when the storehouse is created: the active object tagged "HungerArrow".
    engine::ObjectRef hungerArrow;
    // Its local y scale is the bar's length; its pivot makes it grow from one end.
    engine::ObjectRef hungerProgressBar;
    float fullProgressBarLength = 0;  // the bar's y scale when the storehouse is created
    // Slot i shows stored item i, in its product's picture from the products
    // table; at least the storehouse's total space of them.
    std::vector<engine::ComponentRef<engine::SpriteRenderer>> hungerItemDummies;
    // A slot: its frame, with the stored unit's picture as its child "Item".
    engine::TemplateRef slotTemplate;
    engine::ObjectRef slotsParent;
    engine::Vec2 slotsCentre;  // the grid's middle, in slotsParent's space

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

    // The pictures of stored items may still be flying in from the field:
    // their slots stay empty until they land. The items themselves are stored
    // (and counted) from the tap on. holdSlotPicture() is called right after an
    // item is appended and returns that unit; releaseSlotPicture() when its
    // picture has landed or is gone, true when the unit is still stored (a
    // factory may have taken it on the way). slotOf() is where it shows.
    int holdSlotPicture();
    bool releaseSlotPicture(int unit);
    int slotOf(int unit) const;
    int picturesOnTheirWay() const { return static_cast<int>(arriving_.size()); }
    // The slot's object, or null for an index past the slots.
    engine::GameObject* slotObject(int index) const;

private:
    void checkScene() const;
    // The tier's slots, made from slotTemplate.
    void layOutSlots(const StorehouseTier& tier);
    Storehouse& store() const { return levelState(scene()).storehouse; }

    std::vector<int> arriving_;  // units whose pictures are on their way
    // What the slots show now, as (unit, product) and the arriving units: the
    // slots are drawn again only when the storehouse or the arrivals change.
    std::vector<std::pair<int, ProductId>> shownItems_;
    std::vector<int> shownArriving_;
    bool shown_ = false;
};

}  // namespace game
