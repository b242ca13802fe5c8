/*
 * Brings the screen in line with a grant already in the profile, by reloading the scene or
 * rewriting its labels.
 */
#include "menus/grant_shown.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "menus/energy_controller.hpp"
#include "menus/money_controller.hpp"

namespace game {

void showGrant(engine::Engine& game) {
    // Build index 0 is the start-up scene; a level has its controller.
    const bool startUp = game.scenes().activeBuildIndex() == 0;
    if (!startUp && !game.scene().findWithTag("GameController")) {
        game.scenes().reloadActive();
        return;
    }
    for (const auto& object : game.scene().objects()) {
        // Destroyed objects can still be in the list, so they are skipped before their components
        // are asked.
        if (object->isDestroyed()) continue;
        if (auto* energy = object->getComponent<EnergyController>()) energy->showEnergy();
        if (auto* money = object->getComponent<MoneyController>()) money->showMoney();
    }
}

}  // namespace game
