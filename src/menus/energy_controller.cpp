/*
 * Writes the stored energy into its label when the scene starts and turns taps on "EnergyUI" and
 * "MoneyUI" into a trip to the shop. Only start writes the text; update does no more than run the
 * taps.
 */
#include "menus/energy_controller.hpp"

#include "engine/game_object.hpp"
#include "engine/scene_manager.hpp"
#include "engine/text_label.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"

namespace game {

std::string EnergyController::energyText(int energy) {
    return std::to_string(energy) + "/10";
}

void EnergyController::awake() {
    needSoundSource(*this);
    // The label may sit on the object itself or on a child of it; showEnergy looks it up the same
    // way.
    if (!energyLable || !energyLable->getComponentInChildren<engine::TextLabel>()) {
        sceneFault(*this, "energyLable", "expected an object with a text label");
    }
}

void EnergyController::start() {
    canTap = true;
    showEnergy();

    // Both actions differ only in the name they match. Either tap shuts the canTap gate, so a
    // second tap during the wait is not taken.
    auto toShop = [this](const char* name) {
        return TapAction{.matches = byName(name),
                         .clearGate = true,
                         .sound = menuTap,
                         .waitBeforeAct = kShopDelay,
                         .leadsAway = true,
                         .act = [this](const engine::ObjectRef&) { scenes().load("Shop"); }};
    };
    taps.actions = {toShop("EnergyUI"), toShop("MoneyUI")};
}

void EnergyController::showEnergy() {
    if (auto* label =
            energyLable ? energyLable->getComponentInChildren<engine::TextLabel>() : nullptr) {
        label->text = energyText(PlayerProfile(profile()).playerEnergy());
    }
}

void EnergyController::update() {
    taps.tick(*this, canTap);
}

}  // namespace game
