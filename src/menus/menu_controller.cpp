/*
 * Prepares the menu as it is created: normal time, the prize offer, a closed tap gate, first-run
 * energy and the list of buttons; after that, each frame only runs the tap list. The profile holds
 * what must outlast the scene, here the energy and the time of the last offer. Collecting a prize
 * stores the energy and reloads the scene, so the whole preparation runs again.
 */
#include "menus/menu_controller.hpp"

#include "effects/reward_moment.hpp"
#include "engine/clock.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void MenuController::awake() {
    needSoundSource(*this);
    time().setTimeScale(1);
    time().setFixedDeltaTime(0.02f);
    giveTimePrize();
    canTap = false;
    startRoutine(reactiveTap(canTap, kTapDelay));
    // Checked and written in one transaction: energy stored meanwhile is never overwritten.
    engine::ProfileStore& store = profile();
    store.transaction([&store] {
        if (!store.hasKey(PlayerProfile::kPlayerEnergy))
            store.setInt(PlayerProfile::kPlayerEnergy, kFirstRunEnergy);
        return true;
    });
    // A page has nothing to quit to: an Exit button there would do nothing.
    if (!device().canQuit()) {
        for (const char* name : {"BtnExit", "BtnExitCaption"}) {
            if (engine::GameObject* part = scene().find(name)) part->setActive(false);
        }
    }
    buildTapList();
}

void MenuController::update() {
    taps.tick(*this, canTap);
}

// Saved offer times and the current time share this origin, so the eight-hour shift cancels out in
// their difference; a raw Unix time must not be mixed in.
std::int64_t MenuController::menuTime(const engine::Clock& clock) {
    // In 64 bits: from 19 January 2038 on, 32 bits would wrap and never offer it again.
    return clock.nowUnixSeconds() - kEpochStart;
}

std::int64_t MenuController::secondsToNextPrize(const engine::ProfileStore& store,
                                                std::int64_t now) {
    if (!store.hasKey(PlayerProfile::kLastPlayTime)) return 0;
    // A value saved in 32 bits by an older game reads as it is.
    const std::int64_t since = now - store.getInt64(PlayerProfile::kLastPlayTime);
    // With the last offer at 10000 and now at 12000, 2000 seconds have passed and 1600 remain; at
    // exactly 3600 passed the result is 0. A clock standing 500 seconds before the offer gives
    // 3600 + 500 = 4100.
    return since < kPrizeInterval ? kPrizeInterval - since : 0;
}

// The stamp is written when the icon is shown, not when it is tapped, so an offer left untouched
// still starts the next hour. Hiding the icon first lets the early return leave it hidden.
void MenuController::giveTimePrize() {
    if (prizeCoin) prizeCoin->setActive(false);
    timestamp = menuTime(clock());
    log().debug("Global System Time is: " + std::to_string(timestamp));

    engine::ProfileStore& store = profile();
    if (!store.hasKey(PlayerProfile::kLastPlayTime)) {
        store.setInt64(PlayerProfile::kLastPlayTime, timestamp);
        log().info("Initial Timestamp saved...");
        if (prizeCoin) prizeCoin->setActive(true);
        return;
    }
    if (secondsToNextPrize(store, timestamp) > 0) {
        log().info("no prize. come back later!");
        return;
    }
    log().info("Wow, welcome back. You won something!");
    store.setInt64(PlayerProfile::kLastPlayTime, timestamp);
    if (prizeCoin) prizeCoin->setActive(true);
}

void MenuController::buildTapList() {
    taps.pointer = TapPointer::TouchThenMouse;
    taps.pressFactor = 1.1f;
    taps.animationSpeed = buttonAnimationSpeed;
    // The action ignores which object was hit, and leadsAway is set just for the buttons that load
    // another scene.
    auto button = [this](const char* name, std::function<void()> act, bool leadsAway = false) {
        return TapAction{.matches = byName(name),
                         .pressAnimation = true,
                         .animationHoldsGate = true,
                         .sound = tapSfx,
                         .waitBeforeAct = kTapDelay,
                         .leadsAway = leadsAway,
                         .act = [act = std::move(act)](const engine::ObjectRef&) { act(); }};
    };
    taps.actions = {
        button(
            "BtnStart", [this] { scenes().load("Map"); }, true),
        button(
            "BtnShop", [this] { scenes().load("Shop"); }, true),
        button(
            "BtnFarm", [this] { scenes().load("Farm"); }, true),
        button("PrizeIcon",
               [this] {
                   if (prizeCoin) prizeCoin->setActive(false);
                   // The energy is stored before the reload, which creates the menu anew. Its
                   // prize check then finds the stamp saved with this offer and, within the hour,
                   // keeps the icon hidden, so one offer pays once.
                   PlayerProfile(profile()).addEnergy(kPrizeEnergy);
                   RewardMoment::request(scene(), RewardKind::Energy);
                   scenes().reloadActive();
               }),
        // The video itself is started by the rewarded-video button on the same object.
        button("BtnVideoAd", [] {}),
        button("BtnExit", [this] { device().quit(); }),
        button(
            "BtnCredits", [this] { scenes().load("Credits"); }, true),
    };
}

}  // namespace game
