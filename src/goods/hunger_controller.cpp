/*
 * Draws the storehouse: a fill bar, one picture per stored unit, and a hint arrow. The goods
 * themselves live in the shared Storehouse, and this class keeps only the slots and a note of what
 * they last showed. awake sets the capacity and builds or checks the slots; after that each update
 * recounts the store, scales the bar and redraws the slots if something changed. Code that flies a
 * picture to its slot brackets the flight with holdSlotPicture and releaseSlotPicture, using the
 * unit number to follow the goods.
 */
#include "goods/hunger_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "shared/farm_upgrades.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void HungerController::checkScene() const {
    if (!hungerProgressBar) {
        sceneFault(*this, "hungerProgressBar", "the storehouse needs a fill bar");
    }
    const int totalSpace = store().totalSpace;
    // Spare slots are accepted and stay hidden; only too few is a fault.
    if (static_cast<int>(hungerItemDummies.size()) < totalSpace) {
        sceneFault(*this, "hungerItemDummies",
                   "needs at least " + std::to_string(totalSpace) + " item slots, has " +
                       std::to_string(hungerItemDummies.size()));
    }
    for (std::size_t i = 0; i < hungerItemDummies.size(); ++i) {
        if (!hungerItemDummies[i]) {
            sceneFault(*this, "hungerItemDummies[" + std::to_string(i) + "]",
                       "the slot needs a sprite renderer");
        }
    }
}

// Replaces the list the scene gave with one slot per unit of capacity. List index 0 is "Slot-1",
// and the list holds each slot's "Item" picture, not the slot object itself.
void HungerController::layOutSlots(const StorehouseTier& tier) {
    if (!slotsParent) sceneFault(*this, "slotsParent", "the slots need an object to stand under");
    hungerItemDummies.clear();
    for (int i = 0; i < tier.capacity; ++i) {
        const engine::Vec2 at = slotsCentre + tier.slotAt(i);
        engine::GameObject& slot = instantiate(slotTemplate, {0, 0, 0});
        slot.setName("Slot-" + std::to_string(i + 1));
        // The parent comes first, so that the position and scale set next are relative to it.
        slot.transform().setParent(&slotsParent->transform());
        slot.transform().setLocalPosition({at.x, at.y, -0.05f});
        slot.transform().setLocalScale({tier.slot, tier.slot, 1});
        engine::GameObject* item = nullptr;
        for (engine::Transform* child : slot.transform().children()) {
            if (child->gameObject().name() == "Item") item = &child->gameObject();
        }
        auto* picture = item ? item->getComponent<engine::SpriteRenderer>() : nullptr;
        if (!picture) {
            sceneFault(*this, "slotTemplate",
                       "a slot needs a child \"Item\" with a sprite renderer");
        }
        // Hidden until renderHungerItemsIngame finds goods for it.
        picture->visible = false;
        hungerItemDummies.emplace_back(item->ref());
    }
}

// The capacity must reach the store before checkScene, which compares the slot count with it, and
// the slots must be laid out before they are counted. The bar's full length is read here, before
// the first update rescales it.
void HungerController::awake() {
    const FarmUpgrades upgrades = farmUpgrades(*this);
    const StorehouseTier tier = upgrades.effects().storehouse;
    store().totalSpace = tier.capacity;
    store().freeSpace = static_cast<float>(tier.capacity);
    if (slotTemplate) layOutSlots(tier);
    checkScene();
    products(*this);  // a bad products table stops the load here
    fullProgressBarLength = hungerProgressBar->transform().localScale().y;
    // Always the active object tagged "HungerArrow", never a reference the scene
    // gave: without such an arrow the hint stays off.
    engine::GameObject* arrow = scene().findWithTag("HungerArrow");
    hungerArrow = arrow ? arrow->ref() : engine::ObjectRef();
}

void HungerController::start() {
    if (!hungerArrow) return;
    hungerArrow->setActive(false);
    // Hidden by its flag alone, so making it active is enough to show it.
    if (auto* renderer = hungerArrow->getComponent<engine::SpriteRenderer>()) {
        renderer->visible = true;
    }
}

void HungerController::update() {
    calculateHungerSpace();
    renderHungerItemsIngame();
}

// The scale works out to the used share of the full length: with 10 of 40 used it is 1 - 30/40, a
// quarter.
void HungerController::calculateHungerSpace() {
    Storehouse& stored = store();
    stored.recount();

    if (!hungerProgressBar) return;
    engine::Transform& bar = hungerProgressBar->transform();
    engine::Vec3 scale = bar.localScale();
    const float total = static_cast<float>(stored.totalSpace);
    scale.y = fullProgressBarLength * (1 - (total - stored.usedSpace) / total);
    bar.setLocalScale(scale);
}

// Compares units and products in order, plus the units in flight, with the last drawing. shown_
// makes the first pass draw even when the store is empty, so the slots start out matching it.
void HungerController::renderHungerItemsIngame() {
    const std::vector<StoredItem>& items = store().items();
    // Only this draws the slots: while what they show is unchanged, so are they.
    const bool same =
        shown_ && items.size() == shownItems_.size() && arriving_ == shownArriving_ &&
        std::equal(items.begin(), items.end(), shownItems_.begin(),
                   [](const StoredItem& item, const auto& shown) {
                       return item.unit == shown.first && item.product == shown.second;
                   });
    if (same) return;
    shown_ = true;
    shownArriving_ = arriving_;
    shownItems_.clear();
    for (const StoredItem& item : items) shownItems_.emplace_back(item.unit, item.product);
    const ProductTable& table = products(*this);
    const std::size_t slots = hungerItemDummies.size();
    for (std::size_t i = 0; i < slots; ++i) {
        auto* slot = hungerItemDummies[i].get();
        if (!slot) continue;
        // Goods beyond the last slot are simply not drawn; a unit whose picture
        // is still on its way leaves its slot empty.
        const bool arriving = i < items.size() && std::find(arriving_.begin(), arriving_.end(),
                                                            items[i].unit) != arriving_.end();
        slot->visible = i < items.size() && !arriving;
        if (!slot->visible) continue;
        // A product outside the table keeps the slot's last picture.
        if (const ProductRow* row = table.find(items[i].product)) {
            // The material is replaced only when the picture differs, so an unchanged slot keeps
            // the one it has.
            if (slot->material.texture != row->picture)
                slot->material = engine::Material{row->picture};
        }
    }
}

engine::Routine HungerController::showHungerArrow() {
    if (!hungerArrow) co_return;
    hungerArrow->setActive(true);
    co_await engine::waitSeconds(2);
    // Tested again because the arrow may have been destroyed during the two seconds.
    if (hungerArrow) hungerArrow->setActive(false);
}

void HungerController::requestHungerArrow() {
    startRoutine(showHungerArrow());
}

// Holds back the last item in the list, so call it right after storing the unit whose picture will
// fly. The result is the handle for slotOf and releaseSlotPicture; 0 means the store was empty and
// nothing is held.
int HungerController::holdSlotPicture() {
    const std::vector<StoredItem>& items = store().items();
    if (items.empty()) return 0;
    arriving_.push_back(items.back().unit);
    return items.back().unit;
}

// Returns false if the unit left the store during the flight; the hold is dropped either way, and
// the next update redraws the slots.
bool HungerController::releaseSlotPicture(int unit) {
    std::erase(arriving_, unit);
    return store().indexOf(unit) >= 0;
}

// A unit's place in the store is also its slot. It can shift as other goods leave, so ask again
// during a flight instead of keeping the index.
int HungerController::slotOf(int unit) const {
    return store().indexOf(unit);
}

// Gives null for a negative index, which is how slotOf reports an absent unit, and for goods
// beyond the last slot, so slotOf's result can be passed straight in.
engine::GameObject* HungerController::slotObject(int index) const {
    if (index < 0 || index >= static_cast<int>(hungerItemDummies.size())) return nullptr;
    auto* slot = hungerItemDummies[static_cast<std::size_t>(index)].get();
    return slot ? &slot->gameObject() : nullptr;
}

}  // namespace game
