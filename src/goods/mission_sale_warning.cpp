/*
 * Rewrites the truck panel's warning each frame from the loaded amounts, the stored goods and the
 * missions' needs, so it comes and goes as the loading changes.
 */
#include "goods/mission_sale_warning.hpp"

#include <cctype>

#include "engine/game_object.hpp"
#include "engine/strings.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "shared/level_state.hpp"
#include "shared/mission_pills.hpp"
#include "shared/products.hpp"

namespace game {

namespace {
// "EGG" -> "egg", the product's key in the strings tables.
std::string lowerCase(std::string name) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

std::string MissionSaleWarning::warningText() const {
    const MissionPills* missions = missionPillsOf(scene());
    const auto* panel = getComponent<TruckLoadPanelController>();
    if (!missions || !panel) return "";
    const Storehouse& stored = levelState(scene()).storehouse;
    // The first product in table order that would fall short is the only one named.
    for (const ProductRow* row : products(*this).soldByTruck()) {
        const int needed = missions->requiredOf(row->id);
        // The negated id asks for the truck side. With 5 stored and 3 needed, loading 2 gives no
        // warning; loading 3 leaves 2 and warns.
        const int loaded = panel->getItemQuantity(-row->id.value);
        // Missions count what the storehouse holds: a sale of these leaves too few.
        if (needed > 0 && loaded > 0 && stored.count(row->id) - loaded < needed)
            return strings().format(
                "truck.missionWarning",
                {{"product", strings().text("product." + lowerCase(row->name))}});
    }
    return "";
}

void MissionSaleWarning::update() {
    if (auto* label = warning.get()) label->text = warningText();
}

}  // namespace game
