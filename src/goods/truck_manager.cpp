/*
 * Opens and closes the loading panel on the truck's behalf and plays out a sale as a timed trip.
 * Setup in awake finds the map truck, links the panel back to this truck and hides both. The panel
 * then calls in with the amount paid, which starts two independent routines: one closes the panel
 * after a short delay, the other drives the map truck and pays the money at the end. The level
 * state carries the panel-open flag and receives the earnings.
 */
#include "goods/truck_manager.hpp"

#include <cmath>
#include <string>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "shared/farm_upgrades.hpp"
#include "shared/level_state.hpp"
#include "shared/scene_fault.hpp"

namespace game {

// Must run while the map truck is still active, since the tags are looked up among active objects;
// awake hides it only afterwards.
void TruckManager::findMapTruck() {
    auto need = [this](const char* field, const char* tag, engine::ObjectRef& into) {
        engine::GameObject* found = scene().findWithTag(tag);
        if (!found) {
            sceneFault(*this, field,
                       std::string("the truck needs an active object tagged \"") + tag + "\"");
        }
        into = found->ref();
    };
    need("mapTruck", "MapTruck", mapTruck);
    need("mapTruckBody", "MapTruckBody", mapTruckBody);
    need("mapTruckMoneyText", "MapTruckMoneyText", mapTruckMoneyText);
    // Checked once here because awake and the trip use the label without testing for it.
    if (!mapTruckMoneyText->getComponent<engine::TextLabel>()) {
        sceneFault(*this, "mapTruckMoneyText",
                   "the object tagged \"MapTruckMoneyText\" needs a text label");
    }
}

void TruckManager::awake() {
    needSoundSource(*this);
    // Read once, so the speed stays the same for the life of this truck object.
    speed_ = farmUpgrades(*this).effects().truckSpeed;
    findMapTruck();
    // showFieldTruck uses both components without a check of its own.
    if (!getComponent<engine::SpriteRenderer>() || !getComponent<engine::BoxCollider>()) {
        sceneFault(*this, "components", "the truck needs a sprite renderer and a box collider");
    }
    if (truckLoadPanel) {
        auto* panel = truckLoadPanel->getComponent<TruckLoadPanelController>();
        if (!panel) {
            sceneFault(*this, "truckLoadPanel",
                       "expected the object with the TruckLoadPanelController");
        }
        // Without this link the panel's close, cancel and sell buttons could not reach the truck.
        panel->truck = engine::ComponentRef<TruckManager>(gameObject().ref());
        truckLoadPanel->setActive(false);
    }
    levelState(scene()).truckLoadPanelIsActive = false;
    canTap = true;
    isOnTrip = false;
    mapTruck->setActive(false);
    mapTruckMoneyText->getComponent<engine::TextLabel>()->text = "";

    taps_.actions = {TapAction{.matches = byName("Truck"),
                               .clearGate = true,
                               .reenableAfter = 0.05f,
                               .act = [this](const engine::ObjectRef&) { openLoadPanel(); }}};
}

void TruckManager::onDestroy() {
    levelState(scene()).truckLoadPanelIsActive = false;
}

void TruckManager::update() {
    if (canTap) taps_.tick(*this, canTap);
}

void TruckManager::openLoadPanel() {
    // Tests the value, not the number of goods: a storehouse holding only worthless units is
    // refused too.
    if (levelState(scene()).storehouse.totalItemsPrice <= 0) {
        playSfx(*this, notPossibleSfx);
        return;
    }
    // Returns before the flag is raised, as no panel would be there to close and clear it.
    if (!truckLoadPanel) return;
    levelState(scene()).truckLoadPanelIsActive = true;
    truckLoadPanel->setActive(true);
}

void TruckManager::closeLoadPanel() {
    startRoutine(closeAfterPress());
}

engine::Routine TruckManager::closeAfterPress() {
    co_await engine::waitSeconds(kCloseDelay);
    levelState(scene()).truckLoadPanelIsActive = false;
    // Tested again after the wait, because the panel may have gone in the meantime.
    if (truckLoadPanel) truckLoadPanel->setActive(false);
}

void TruckManager::refuseSale() {
    playSfx(*this, notPossibleSfx);
}

void TruckManager::sell(int paid) {
    if (paid > 0) {
        startRoutine(exportHungerContent(paid));
    } else {
        // Every loaded unit had left the storehouse meanwhile: nothing to carry.
        playSfx(*this, notPossibleSfx);
    }
    closeLoadPanel();
}

// Hides the truck through its picture and collider and leaves the object active, since the trip
// runs as a routine of this component.
void TruckManager::showFieldTruck(bool on) {
    getComponent<engine::SpriteRenderer>()->visible = on;
    getComponent<engine::BoxCollider>()->setEnabled(on);
}

// The price is fixed at departure but earned only on return, so a trip cut short pays nothing.
// Until then isOnTrip reports the goods as underway.
engine::Routine TruckManager::exportHungerContent(int _itemsPrice) {
    isOnTrip = true;
    mapTruckMoneyText->getComponent<engine::TextLabel>()->text = std::to_string(_itemsPrice);
    mapTruck->setActive(true);
    showFieldTruck(false);

    const engine::Vec3 origin = mapTruck->transform().position();
    const engine::Vec3 destination = origin + engine::Vec3{kRoadLength, 0, 0};
    float t = 0;
    do {
        // t is the share of the whole trip done, 0 to 1. At speed 1 it grows 0.1 a second, so 10
        // seconds; at speed 2, 5 seconds.
        t += kTripSpeed * speed_ * time().deltaTime();
        // Each half of t is stretched to a full leg: t = 0.25 gives 0.5 of the way out, t = 0.75
        // gives 0.5 of the way back, both 1.15 units from the start.
        const bool out = t < 0.5f;
        const float x = out ? engine::lerp(origin.x, destination.x, 2 * t)
                            : engine::lerp(destination.x, origin.x, 2 * t - 1);
        const float facing = out ? 1.0f : -1.0f;
        engine::Vec3 p = mapTruck->transform().position();
        mapTruck->transform().setPosition({x, p.y, p.z});
        engine::Vec3 s = mapTruckBody->transform().localScale();
        // Taking the absolute value first sets the facing outright; multiplying the signed scale
        // would flip the body every frame on the way back.
        mapTruckBody->transform().setLocalScale({facing * std::fabs(s.x), s.y, s.z});
        if (t >= 1) {
            playSfx(*this, carHorn);
            mapTruck->setActive(false);
            // Paid before isOnTrip clears, with no wait between, so the goods never look delivered
            // while the money is missing.
            levelState(scene()).earn(_itemsPrice);
            showFieldTruck(true);
            isOnTrip = false;
        }
        co_await engine::nextFrame();
    } while (t < 1);
}

}  // namespace game
