/*
 * Compares the level's missions with the truck's loading panel every frame and keeps no result
 * between frames. update() picks the star parts out of the object's children by name, takes each
 * star's product from the button that shares its name prefix, and shows the star if a mission
 * requires that product. It then puts the result of warningText() into the label.
 */
#include "goods/mission_goods_marks.hpp"

#include <cctype>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "goods/truck_sell_btn_controller.hpp"
#include "shared/level_state.hpp"
#include "shared/mission_pills.hpp"
#include "shared/products.hpp"

namespace game {

namespace {

const MissionPills* missionsOf(const engine::Scene& scene) {
    const engine::GameObject* level = scene.findWithTag("GameController");
    return level ? level->getComponent<MissionPills>() : nullptr;
}

std::string lower(std::string name) {
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

std::string MissionGoodsMarks::warningText() const {
    const MissionPills* missions = missionsOf(scene());
    const auto* panel = getComponent<TruckLoadPanelController>();
    if (!missions || !panel) return "";
    const Storehouse& stored = levelState(scene()).storehouse;
    // The first product that falls short is returned, so one warning shows even when several
    // missions would drop.
    for (const ProductRow* row : products(*this).soldByTruck()) {
        const int needed = missions->requiredOf(row->id);
        const int loaded = panel->getItemQuantity(-row->id.value);
        // Missions count what the storehouse holds: a sale of these leaves too few.
        if (needed > 0 && loaded > 0 && stored.count(row->id) - loaded < needed)
            return "Selling these drops the " + lower(row->name) + " mission";
    }
    return "";
}

void MissionGoodsMarks::update() {
    const MissionPills* missions = missionsOf(scene());
    const std::string suffix = std::string("-") + kMarkRole;
    for (engine::Transform* part : transform().children()) {
        engine::GameObject& o = part->gameObject();
        const std::string& name = o.name();
        // The length test comes first because a shorter name would make the unsigned subtraction
        // wrap.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        auto* mark = o.getComponent<engine::SpriteRenderer>();
        if (!mark) continue;
        // The row's other parts carry its product id.
        int product = 0;
        // "Egg-MissionMark" gives "Egg", so the button is looked for on "Egg-ToTruck"; without
        // one, product stays 0 and the star is hidden.
        const std::string prefix = name.substr(0, name.size() - suffix.size());
        for (engine::Transform* other : transform().children()) {
            if (other->gameObject().name() != prefix + "-ToTruck") continue;
            if (auto* b = other->gameObject().getComponent<TruckSellBtnController>())
                product = b->btnID;
        }
        mark->visible = missions && product > 0 && missions->requiredOf(ProductId{product}) > 0;
    }
    if (auto* label = warning.get()) label->text = warningText();
}

}  // namespace game
