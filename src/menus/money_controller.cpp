/*
 * Fills the text label on this object or a child once from the player's profile. Awake reports a
 * missing label through sceneFault, and start looks it up again and writes nothing without one.
 */
#include "menus/money_controller.hpp"

#include "engine/game_object.hpp"
#include "engine/text_label.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void MoneyController::awake() {
    if (!gameObject().getComponentInChildren<engine::TextLabel>()) {
        sceneFault(*this, "MoneyController", "needs a text label on its object or a child");
    }
}

void MoneyController::start() {
    if (auto* label = gameObject().getComponentInChildren<engine::TextLabel>())
        label->text = std::to_string(PlayerProfile(profile()).playerMoney());
}

}  // namespace game
