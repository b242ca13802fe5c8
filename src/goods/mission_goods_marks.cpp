#include "goods/mission_goods_marks.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "shared/level_state.hpp"
#include "shared/mission_pills.hpp"

namespace game {

namespace {

const MissionPills* missionsOf(const engine::Scene& scene) {
    const engine::GameObject* level = scene.findWithTag("GameController");
    return level ? level->getComponent<MissionPills>() : nullptr;
}

}  // namespace

std::string MissionGoodsMarks::warningText() const {
    const MissionPills* missions = missionsOf(scene());
    const auto* panel = getComponent<TruckLoadPanelController>();
    if (!missions || !panel) return "";
    const Storehouse& stored = levelState(scene()).storehouse;
    for (const MissionGoodsRow& row : rows) {
        const ProductId product{row.product};
        const int needed = missions->requiredOf(product);
        const int loaded = panel->getItemQuantity(-row.product);
        // Missions count what the storehouse holds: a sale of these leaves too few.
        if (needed > 0 && loaded > 0 && stored.count(product) - loaded < needed)
            return "Selling these drops the " + row.name + " mission";
    }
    return "";
}

void MissionGoodsMarks::update() {
    const MissionPills* missions = missionsOf(scene());
    for (const MissionGoodsRow& row : rows) {
        if (auto* mark = row.mark.get())
            mark->visible = missions && missions->requiredOf(ProductId{row.product}) > 0;
    }
    if (auto* label = warning.get()) label->text = warningText();
}

}  // namespace game
