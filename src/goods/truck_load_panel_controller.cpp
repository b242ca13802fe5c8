/*
 * Cuts one row per sellable product from a template, lets taps shift units between two lists, and
 * turns the loaded list into a payment. The rows are made once in awake; each enabling then picks
 * and places the visible ones and refills the storehouse list from the level state. Signed product
 * ids tie the parts together: buttons and counters carry them, and the sign picks the list to read
 * or change. Closing and paying go through the truck reference, which the truck sets in its own
 * awake.
 */
#include "goods/truck_load_panel_controller.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/saturating.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "goods/item_quantity_counter.hpp"
#include "goods/mission_mark.hpp"
#include "goods/truck_manager.hpp"
#include "goods/factory_controller.hpp"
#include "goods/truck_sell_btn_controller.hpp"
#include "shared/mission_kinds.hpp"
#include "shared/mission_pills.hpp"
#include "shared/producer_kinds.hpp"
#include "shared/recipes.hpp"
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
        // The cast matters: std::toupper and std::tolower are undefined for a negative char other
        // than EOF.
        const auto c = static_cast<unsigned char>(name[i]);
        name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return name;
}
}  // namespace

void TruckLoadPanelController::buildRows() {
    // The panel prices what it moves from the table, and lists what it sells.
    const std::vector<const ProductRow*> sold = products(*this).soldByTruck();
    rows_.clear();
    // With nothing to sell, the template and layout fields are not checked at all, so such a panel
    // may leave them unset.
    if (sold.empty()) return;
    if (!rowTemplate) sceneFault(*this, "rowTemplate", "the panel needs the template of a row");
    // Written as !(a >= b) so that a NaN height fails too. The spacing must be above zero because
    // layoutRows divides by it.
    if (!std::isfinite(rowSpacing) || rowSpacing <= 0 || !(firstRowY >= lowestRowY)) {
        sceneFault(*this, "rowSpacing", "expected a positive spacing and rows top to bottom");
    }
    // The lower bound also protects layoutRows, which divides by the column count.
    if (columns < 1 || columns > 8) sceneFault(*this, "columns", "expected 1 to 8 columns");
    if (!std::isfinite(columnSpacing)) sceneFault(*this, "columnSpacing", "expected a number");
    for (const ProductRow* sells : sold) {
        const ProductRow& product = *sells;
        Row built{product.id, {}};
        engine::GameObject& row = instantiate(rowTemplate, {0, 0, 0});
        // The row's parts become the panel's own children, named as a
        // designer would name them ("Egg-ToTruck").
        const std::vector<engine::Transform*> parts = row.transform().children();
        // The list is a copy, so moving each part to the panel cannot disturb the loop.
        for (engine::Transform* part : parts) {
            engine::GameObject& o = part->gameObject();
            // Position, scale and active state are read before the part changes parent. Every
            // later layout starts from these template values, so shrinking never builds up from
            // one opening to the next.
            RowPart placed{o.ref(), part->localPosition(), part->localScale(), 0, o.activeSelf()};
            part->setParent(&transform());
            o.setName(titleCase(product.name) + "-" + o.name());
            // Turns the template's sign into a signed product id: for product 3, +1 becomes 3 and
            // -1 becomes -3. A 0 is a fault, since it names no side.
            auto side = [&](int sign, const char* field) {
                if (sign != 1 && sign != -1) {
                    sceneFault(*this, "rowTemplate",
                               std::string("a row's ") + field +
                                   " is +1 (the storehouse's side) or -1 (the truck's)");
                }
                return sign * product.id.value;
            };
            // The order of these tests decides what a part is. A sprite gets the product's picture
            // only if the part is no counter, button or mission mark, so buttons and stars keep
            // their own art.
            if (auto* counter = o.getComponent<ItemQuantityCounter>()) {
                counter->counterID = side(counter->counterID, "counterID");
                counter->tlpc = gameObject().ref();
                // Only counters record a font size. Labels on other parts keep 0 here, which
                // layoutRows reads as "leave the text size alone".
                if (auto* label = o.getComponent<engine::TextLabel>()) placed.fontSize = label->fontSize;
            } else if (auto* button = o.getComponent<TruckSellBtnController>()) {
                button->btnID = side(button->btnID, "btnID");
                button->truckLoadPanel = gameObject().ref();
            } else if (auto* mark = o.getComponent<MissionMark>()) {
                mark->product = product.id;
            } else if (auto* picture = o.getComponent<engine::SpriteRenderer>()) {
                picture->material.texture = product.picture;
            }
            built.parts.push_back(std::move(placed));
        }
        // By now the parts belong to the panel, so only the emptied holder goes.
        destroy(row);
        rows_.push_back(std::move(built));
    }
    layoutRows();
}

// Gathers every product the level can have into a set, then walks the truck's own list, so the
// result follows that list's order and goods the truck does not sell drop out. With kClassicRows
// at 7, goods on truck rows 2 and 5 bring up all rows below 7; add one on row 8 and just those
// three are shown.
std::vector<ProductId> TruckLoadPanelController::shownGoods() const {
    const ProductTable& table = products(*this);
    const LevelState& level = levelState(scene());
    std::set<ProductId> can;
    for (const ProducerRow& animal : producers(engine()).rows()) {
        const bool sold = std::find(level.animalsForSale.begin(), level.animalsForSale.end(),
                                    animal.kind) != level.animalsForSale.end();
        // The animal's kind doubles as its scene tag, so one already on the field counts even when
        // the shop does not sell it.
        if (sold || scene().countWithTag(animal.kind) > 0) can.insert(animal.product);
    }
    for (const auto& object : scene().objects()) {
        const auto* factory = object->getComponent<FactoryController>();
        if (!factory || object->isDestroyed()) continue;
        if (const RecipeRow* recipe = recipes(engine()).forFactory(factory->FactoryType)) {
            can.insert(recipe->input);
            can.insert(recipe->output);
        }
    }
    if (level.isBearAvailable) can.insert(product::bear);
    if (const MissionPills* missions = missionPillsOf(scene())) {
        const MissionKindTable& kinds = missionKinds(engine());
        for (const MissionConfig& m : missions->levelMissions()) {
            const MissionKindRow* kind = kinds.find(m.missionType);
            // Missions that count something other than goods add nothing, and neither does a
            // mission type missing from the table.
            if (kind && kind->counts == MissionKindRow::Counts::Goods) can.insert(kind->goods);
        }
    }
    // Stored goods count even if nothing in the level makes them; otherwise they would have no row
    // to be sold from.
    for (const StoredItem& unit : level.storehouse.items()) can.insert(unit.product);

    std::vector<ProductId> shown, classic;
    // Starts true, so a level with no sellable goods also falls back to the classic rows instead
    // of an empty panel.
    bool onlyClassic = true;
    for (const ProductRow* row : table.soldByTruck()) {
        const bool first = *row->truckRow < kClassicRows;
        if (first) classic.push_back(row->id);
        if (can.count(row->id)) {
            shown.push_back(row->id);
            onlyClassic = onlyClassic && first;
        }
    }
    return onlyClassic ? classic : shown;
}

// Runs when the rows are built and at each opening, not while the panel is open: goods of a new
// kind that arrive meanwhile get their row at the next opening.
void TruckLoadPanelController::layoutRows() {
    if (rows_.empty()) return;
    const std::vector<ProductId> shown = shownGoods();
    std::vector<const Row*> laid;
    for (const Row& row : rows_) {
        const bool show = std::find(shown.begin(), shown.end(), row.product) != shown.end();
        if (show) laid.push_back(&row);
        for (const RowPart& part : row.parts) {
            // A part the template left inactive stays hidden even in a visible row.
            if (engine::GameObject* o = part.object.get()) o->setActive(show && part.active);
        }
    }
    // Also keeps perColumn at 1 or more for the divisions below.
    if (laid.empty()) return;
    // Rounds up: 10 rows in 3 columns give (10 + 2) / 3 = 4 per column, filled 4, 4 and 2.
    const std::size_t perColumn = (laid.size() + std::size_t(columns) - 1) / std::size_t(columns);
    // More rows than fit between the top and the lowest row come closer and
    // smaller. Heights are rounded to a ten-thousandth of a unit, so the usual
    // layout lands exactly on the designer's numbers.
    const double fits = perColumn > 1 ? (double{firstRowY} - lowestRowY) / double(perColumn - 1)
                                      : double{rowSpacing};
    // Rows only ever move closer, never further apart. With a spacing of 1 and a height of 6, 9
    // rows in a column have 8 gaps of 0.75, so step and shrink are both 0.75; 5 rows would fit at
    // 1.5 but keep 1. A lone row has no gaps and keeps the full spacing.
    const double step = std::min<double>(rowSpacing, fits);
    const float shrink = static_cast<float>(step / rowSpacing);
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const double y = firstRowY - double(i % perColumn) * step;
        // i / perColumn is a whole-number column index. Three columns 2 apart stand at -2, 0 and
        // 2. The centring uses the configured column count, so columns left empty still take up
        // their place.
        const double x = (double(i / perColumn) - double(columns - 1) / 2) * double{columnSpacing};
        for (const RowPart& part : laid[i]->parts) {
            engine::GameObject* o = part.object.get();
            if (!o) continue;
            // A part sits off its row's line by its offset, shrunk with the row.
            engine::Vec3 at = part.offset;
            // The sideways offset keeps its full size; only the height is shrunk.
            at.x = static_cast<float>(std::round((x + at.x) * 1e4) / 1e4);
            at.y = static_cast<float>(std::round((y + at.y * shrink) * 1e4) / 1e4);
            o->transform().setLocalPosition(at);
            o->transform().setLocalScale({part.scale.x * shrink, part.scale.y * shrink, part.scale.z});
            if (auto* label = o->getComponent<engine::TextLabel>(); label && part.fontSize > 0)
                label->fontSize = part.fontSize * shrink;
        }
    }
}

void TruckLoadPanelController::buildTapList() {
    taps_.pointer = TapPointer::TouchThenMouse;
    taps_.pressFactor = kPressFactor;
    taps_.animationSpeed = kPressSpeed;
    // The common shape of the buttons that respond: press animation, tap sound and the given act.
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
        // The count is taken before the loop because each move lowers it. With 4 units, an "all"
        // button makes 4 moves and a plain one makes 1; on an empty side a plain move changes
        // nothing.
        for (int moved = 0; moved < (b->all ? before : 1); ++moved) updateTruckArrays(b->btnID);
    });
    // Dropping the lists is all a cancel needs, since loading never touched the storehouse itself.
    auto leave = [this](const engine::ObjectRef&) {
        emptyLists();
        if (truck) truck->closeLoadPanel();
    };
    TapAction close = pressed("BtnTLClose", leave);
    TapAction cancel = pressed("BtnTLCancel", leave);
    TapAction sell = pressed("BtnTLSell", [this](const engine::ObjectRef&) {
        // The storehouse is settled first, because the truck is told what was really taken out and
        // not the total on the label.
        const int paid = sellLoadedItems();
        if (truck) truck->sell(paid);
    });
    // Nothing loaded: no press, no sound of its own; the truck says no.
    auto loaded = byTag("BtnTLSell");
    // Narrows the tag test to a loaded truck side, leaving an empty one to the refuse action. The
    // tag test is captured as a copy, since this assignment replaces the one in sell.
    sell.matches = [this, loaded](const engine::GameObject& o) {
        return loaded(o) && !exportItemIDs.empty();
    };
    TapAction refuse{.matches = byTag("BtnTLSell"), .act = [this](const engine::ObjectRef&) {
                         if (truck) truck->refuseSale();
                     }};
    // Refuse matches the sell button whether or not anything is loaded, so sell is listed ahead of
    // it.
    taps_.actions = {move, close, cancel, sell, refuse};
}

void TruckLoadPanelController::onEnable() {
    // Whatever state the last closing left the tap gate in, a new opening starts with it open.
    canTap = true;
    layoutRows();
    availableItemIDs = levelState(scene()).storehouse.items();
    exportItemIDs.clear();
}

void TruckLoadPanelController::update() {
    if (canTap) taps_.tick(*this, canTap);
    // Comes after the taps so that a unit moved in this tick is already in the total, and runs
    // even while taps are held off.
    calculateLoadedItemsPrice();
}

// The sign picks the list and the size picks the product: -3 counts product 3 among the loaded
// units. Zero falls on the storehouse side.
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
        // The remove methods take plain product ids, so the truck side's sign is stripped here: -3
        // is passed on as 3.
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
        // Erasing invalidates the iterator, so the function must return without stepping the loop
        // again.
        from.erase(it);
        to.push_back(priced.unitOf(id));
        return true;
    }
    return false;
}
}  // namespace

// Expects a positive id. If the storehouse side has none of that product, both lists stay as they
// are and nothing is logged.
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

// Recounts from the list each time instead of adjusting a running total, so moves and clearing
// need no price bookkeeping of their own.
void TruckLoadPanelController::calculateLoadedItemsPrice() {
    int total = 0;
    for (const StoredItem& item : exportItemIDs) {
        total = engine::saturatingAdd(total, item.price);
    }
    levelState(scene()).selectedItemsPrice = total;
    if (auto* label = selectedItemsPriceUI.get()) label->text = "$" + std::to_string(total);
}

// Pays the price of the unit actually taken from the storehouse. With three units of 50 loaded and
// one used up meanwhile, the label said $150 but the result is 100.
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
    // After the lists are emptied this sets the shown total to $0 at once; the amount to pay is
    // already held in paid.
    calculateLoadedItemsPrice();
    return paid;
}

// Clears the working copies alone. They stay empty until the next onEnable, so a second tap on
// sell while the panel is still closing finds nothing loaded and cannot sell twice.
void TruckLoadPanelController::emptyLists() {
    availableItemIDs.clear();
    exportItemIDs.clear();
}

void TruckLoadPanelController::debugItems() const {
    // Leaves before any of the text below is put together when debug logging is off.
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
