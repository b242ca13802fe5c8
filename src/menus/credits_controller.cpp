/*
 * Gives two ways back to the scene "Menu": a tap on "BtnBack", which goes through the tap list
 * with its sound and a wait of kBackDelay, and Escape, which update reads after the taps and which
 * loads at once.
 */
#include "menus/credits_controller.hpp"

#include "engine/input.hpp"
#include "engine/scene_manager.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void CreditsController::awake() {
    needSoundSource(*this);
    taps.actions = {TapAction{.matches = byName("BtnBack"),
                              .clearGate = true,
                              .pressAnimation = true,
                              .sound = tapSfx,
                              .waitBeforeAct = kBackDelay,
                              .leadsAway = true,
                              .act = [this](const engine::ObjectRef&) { scenes().load("Menu"); }}};
}

void CreditsController::update() {
    taps.tick(*this, canTap);
    if (input().keyDown(engine::Key::Escape)) scenes().load("Menu");
}

}  // namespace game
