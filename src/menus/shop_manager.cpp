/*
 * Wires the shop's buttons to what they do. awake() checks and hides the two panels, then fills
 * the tap list once; from then on update() passes that list to the tap pattern with canTap, the
 * gate they share. The actions keep `this` and reach the panels, the scene and the purchase
 * manager only when they run.
 */
#include "menus/shop_manager.hpp"

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/scene_manager.hpp"
#include "menus/iap_manager.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void ShopManager::awake() {
    needSoundSource(*this);
    // Both panels are dereferenced just below and again by the tap actions, so a missing one is
    // reported first, under its field name.
    if (!BuyEnergyPlane) sceneFault(*this, "BuyEnergyPlane", "expected the energy pack's panel");
    if (!BuyCoinPlane) sceneFault(*this, "BuyCoinPlane", "expected the coin pack's panel");
    BuyEnergyPlane->setActive(false);
    BuyCoinPlane->setActive(false);
    buildTapList();
}

void ShopManager::update() {
    taps.tick(*this, canTap);
    // Read apart from the tap list, so neither canTap nor BtnBack's wait holds Escape up.
    if (input().keyDown(engine::Key::Escape)) scenes().load("Menu");
}

void ShopManager::buildTapList() {
    taps.pointer = TapPointer::TouchThenMouse;
    taps.pressFactor = 1.1f;
    taps.animationSpeed = buttonAnimationSpeed;
    // Takes a pointer to the id's member, not its text, because the manager is looked up at the
    // tap and may be absent then.
    auto buy = [this](const std::string IAPManager::*id) {
        if (IAPManager* manager = IAPManager::live(scene())) {
            manager->BuyProductID(manager->*id);
        } else {
            log().warning("No purchase manager in this run: nothing is bought");
        }
    };
    auto entry = [this](const char* name, bool sound, float wait, std::function<void()> act) {
        return TapAction{.matches = byName(name),
                         .clearGate = true,
                         .pressAnimation = true,
                         .animationHoldsGate = true,
                         .sound = sound ? tapSfx : engine::ClipRef{},
                         .waitBeforeAct = wait,
                         .act = [act = std::move(act)](const engine::ObjectRef&) { act(); }};
    };
    auto away = [](TapAction action) {
        action.leadsAway = true;
        return action;
    };
    taps.actions = {
        entry("BuyEnergy", true, 0.25f, [this] { BuyEnergyPlane->setActive(true); }),
        entry("BuyCoin", true, 0.25f, [this] { BuyCoinPlane->setActive(true); }),
        entry("BuyEnergyItem-01", false, 0, [buy] { buy(&IAPManager::eneryid); }),
        entry("BuyCoinItem-01", true, 0.2f, [buy] { buy(&IAPManager::coinid); }),
        entry("BtnCancel", true, 0.15f,
              [this] {
                  // Closes both, so cancel need not know which panel is open.
                  BuyEnergyPlane->setActive(false);
                  BuyCoinPlane->setActive(false);
              }),
        away(entry("BtnBack", true, 1, [this] { scenes().load("Menu"); })),
    };
}

}  // namespace game
