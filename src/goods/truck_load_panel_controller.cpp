#include "goods/truck_load_panel_controller.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/saturating.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "goods/item_quantity_counter.hpp"
#include "goods/mission_mark.hpp"
#include "goods/truck_manager.hpp"
#include "goods/truck_sell_btn_controller.hpp"
#include "shared/products.hpp"
#include "shared/scene_fault.hpp"

namespace game {

namespace {

// The product of a signed panel id (+n storehouse side, -n truck side); the
// lowest int has no positive counterpart and names no product.
ProductId productOfSide(int signedId) {
    if (signedId == std::numeric_limits<int>::min()) return ProductId{};
    return ProductId{std::abs(signedId)};
}

}  // namespace

void TruckLoadPanelController::awake() {
    needSoundSource(*this);
    levelState(scene()).selectedItemsPrice = 0;
    canTap = true;
    buildRows();
    buildTapList();
}

namespace {
// "EGG" -> "Egg": the rows' objects are named after their product.
std::string titleCase(std::string name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return name;
}
}  // namespace

void TruckLoadPanelController::buildRows() {
    // The panel prices what it moves from the table, and lists what it sells.
    const std::vector<const ProductRow*> sold = products(*this).soldByTruck();
    if (sold.empty()) return;
    if (!rowTemplate) sceneFault(*this, "rowTemplate", "the panel needs the template of a row");
    if (!std::isfinite(rowSpacing) || rowSpacing <= 0 || !(firstRowY >= lowestRowY)) {
        sceneFault(*this, "rowSpacing", "expected a positive spacing and rows top to bottom");
    }
    if (columns < 1 || columns > 8) sceneFault(*this, "columns", "expected 1 to 8 columns");
    if (!std::isfinite(columnSpacing)) sceneFault(*this, "columnSpacing", "expected a number");
    const std::size_t perColumn = (sold.size() + std::size_t(columns) - 1) / std::size_t(columns);
    // More rows than fit between the top and the lowest row come closer and
    // smaller. Heights are rounded to a ten-thousandth of a unit, so the usual
    // layout lands exactly on the designer's numbers.
    const double fits = perColumn > 1 ? (double{firstRowY} - lowestRowY) / double(perColumn - 1)
                                      : double{rowSpacing};
    const double step = std::min<double>(rowSpacing, fits);
    const float shrink = static_cast<float>(step / rowSpacing);
    for (std::size_t i = 0; i < sold.size(); ++i) {
        const ProductRow& product = *sold[i];
        const double y = firstRowY - double(i % perColumn) * step;
        const double x = (double(i / perColumn) - double(columns - 1) / 2) * double{columnSpacing};
        engine::GameObject& row = instantiate(rowTemplate, {0, 0, 0});
        // The row's parts become the panel's own children, named as a
        // designer would name them ("Egg-ToTruck").
        const std::vector<engine::Transform*> parts = row.transform().children();
        for (engine::Transform* part : parts) {
            engine::GameObject& o = part->gameObject();
            // A part sits off its row's line by its offset, shrunk with the row.
            engine::Vec3 at = part->localPosition();
            at.x = static_cast<float>(std::round((x + at.x) * 1e4) / 1e4);
            at.y = static_cast<float>(std::round((y + at.y * shrink) * 1e4) / 1e4);
            part->setParent(&transform());
            part->setLocalPosition(at);
            const engine::Vec3 size = part->localScale();
            part->setLocalScale({size.x * shrink, size.y * shrink, size.z});
            o.setName(titleCase(product.name) + "-" + o.name());
            auto side = [&](int sign, const char* field) {
                if (sign != 1 && sign != -1) {
                    sceneFault(*this, "rowTemplate",
                               std::string("a row's ") + field +
                                   " is +1 (the storehouse's side) or -1 (the truck's)");
                }
                return sign * product.id.value;
            };
            if (auto* counter = o.getComponent<ItemQuantityCounter>()) {
                counter->counterID = side(counter->counterID, "counterID");
                counter->tlpc = gameObject().ref();
                if (auto* label = o.getComponent<engine::TextLabel>()) label->fontSize *= shrink;
            } else if (auto* button = o.getComponent<TruckSellBtnController>()) {
                button->btnID = side(button->btnID, "btnID");
                button->truckLoadPanel = gameObject().ref();
            } else if (auto* mark = o.getComponent<MissionMark>()) {
                mark->product = product.id;
            } else if (auto* picture = o.getComponent<engine::SpriteRenderer>()) {
                picture->material.texture = product.picture;
            }
        }
        destroy(row);
    }
}

void TruckLoadPanelController::buildTapList() {
    taps_.pointer = TapPointer::TouchThenMouse;
    taps_.pressFactor = kPressFactor;
    taps_.animationSpeed = kPressSpeed;
    auto pressed = [this](const char* tag, std::function<void(const engine::ObjectRef&)> act) {
        return TapAction{.matches = byTag(tag),
                         .pressAnimation = true,
                         .animationHoldsGate = true,
                         .sound = tapSfx,
                         .act = std::move(act)};
    };
    TapAction move = pressed("TruckSellBtn", [this](const engine::ObjectRef& button) {
        if (!button) return;
        auto* b = button->getComponent<TruckSellBtnController>();
        if (!b) return;
        // "All" moves units until its side has none of that kind left.
        const int before = getItemQuantity(b->btnID);
        for (int moved = 0; moved < (b->all ? before : 1); ++moved) updateTruckArrays(b->btnID);
    });
    auto leave = [this](const engine::ObjectRef&) {
        emptyLists();
        if (truck) truck->closeLoadPanel();
    };
    TapAction close = pressed("BtnTLClose", leave);
    TapAction cancel = pressed("BtnTLCancel", leave);
    TapAction sell = pressed("BtnTLSell", [this](const engine::ObjectRef&) {
        const int paid = sellLoadedItems();
        if (truck) truck->sell(paid);
    });
    // Nothing loaded: no press, no sound of its own; the truck says no.
    auto loaded = byTag("BtnTLSell");
    sell.matches = [this, loaded](const engine::GameObject& o) {
        return loaded(o) && !exportItemIDs.empty();
    };
    TapAction refuse{.matches = byTag("BtnTLSell"), .act = [this](const engine::ObjectRef&) {
                         if (truck) truck->refuseSale();
                     }};
    taps_.actions = {move, close, cancel, sell, refuse};
}

void TruckLoadPanelController::onEnable() {
    canTap = true;
    availableItemIDs = levelState(scene()).storehouse.items();
    exportItemIDs.clear();
}

void TruckLoadPanelController::update() {
    if (canTap) taps_.tick(*this, canTap);
    calculateLoadedItemsPrice();
}

int TruckLoadPanelController::getItemQuantity(int itemID) const {
    const std::vector<StoredItem>& side = itemID >= 0 ? availableItemIDs : exportItemIDs;
    const ProductId id = productOfSide(itemID);
    int count = 0;
    for (const StoredItem& item : side) count += item.product == id;
    return count;
}

void TruckLoadPanelController::updateTruckArrays(int _btnID) {
    log().debug("_btnID: " + std::to_string(_btnID));
    if (_btnID >= 0) {
        removeFromHungerAddToTruck(_btnID);
    } else {
        removeFromTruckAddToHunger(productOfSide(_btnID).value);
    }
}

namespace {
// Moves the first unit of `id` from one side to the end of the other, as a
// fresh record from the products table. False when that side has none.
bool moveUnit(std::vector<StoredItem>& from, std::vector<StoredItem>& to, ProductId id,
              const ProductTable& priced) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->product != id) continue;
        from.erase(it);
        to.push_back(priced.unitOf(id));
        return true;
    }
    return false;
}
}  // namespace

void TruckLoadPanelController::removeFromHungerAddToTruck(int _itemID) {
    if (!moveUnit(availableItemIDs, exportItemIDs, ProductId{_itemID}, products(*this))) return;
    log().debug("Array sizes: " + std::to_string(availableItemIDs.size()) + " - " +
                std::to_string(exportItemIDs.size()));
}

void TruckLoadPanelController::removeFromTruckAddToHunger(int _itemID) {
    if (!moveUnit(exportItemIDs, availableItemIDs, ProductId{_itemID}, products(*this))) return;
    log().debug("Array sizes: " + std::to_string(availableItemIDs.size()) + " - " +
                std::to_string(exportItemIDs.size()));
}

void TruckLoadPanelController::calculateLoadedItemsPrice() {
    int total = 0;
    for (const StoredItem& item : exportItemIDs) {
        total = engine::saturatingAdd(total, item.price);
    }
    levelState(scene()).selectedItemsPrice = total;
    if (auto* label = selectedItemsPriceUI.get()) label->text = "$" + std::to_string(total);
}

int TruckLoadPanelController::sellLoadedItems() {
    int paid = 0;
    for (const StoredItem& unit : exportItemIDs) {
        // A unit that left the storehouse meanwhile (a factory took it) is
        // not sold; goods that came in meanwhile stay.
        if (auto taken = levelState(scene()).storehouse.take(unit.product)) {
            paid = engine::saturatingAdd(paid, taken->price);
        }
    }
    emptyLists();
    calculateLoadedItemsPrice();
    return paid;
}

void TruckLoadPanelController::emptyLists() {
    availableItemIDs.clear();
    exportItemIDs.clear();
}

void TruckLoadPanelController::debugItems() const {
    if (!log().debugEnabled()) return;
    const std::string stars(40, '*');
    log().debug(stars);
    log().debug("Total Items in Hunger (Ready for Sale): " +
                std::to_string(availableItemIDs.size()));
    int n = 1;
    for (const StoredItem& item : availableItemIDs) {
        log().debug("Item " + std::to_string(n++) + " ID: " + std::to_string(item.product.value) +
                    "(id) - " + std::to_string(item.space) + "(space) - " +
                    std::to_string(item.price) + "(price)");
    }
    log().debug(stars);
}

}  // namespace game
