#include "menus/menu_controller.hpp"

#include "engine/clock.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "shared/player_profile.hpp"

namespace game {

void MenuController::awake() {
    time().setTimeScale(1);
    time().setFixedDeltaTime(0.02f);
    giveTimePrize();
    canTap = false;
    startRoutine(reactiveTap(canTap, kTapDelay));
    if (!profile().hasKey(PlayerProfile::kPlayerEnergy)) {
        profile().setInt(PlayerProfile::kPlayerEnergy, kFirstRunEnergy);
    }
    buildTapList();
}

void MenuController::update() {
    taps.tick(*this, canTap);
}

void MenuController::giveTimePrize() {
    if (prizeCoin) prizeCoin->setActive(false);
    // Truncated to 32 bits like the stored value it is compared with.
    timestamp = static_cast<std::int32_t>(clock().nowUnixSeconds() - kEpochStart);
    log().debug("Global System Time is: " + std::to_string(timestamp));

    engine::ProfileStore& store = profile();
    if (!store.hasKey(PlayerProfile::kLastPlayTime)) {
        store.setInt(PlayerProfile::kLastPlayTime, timestamp);
        log().info("Initial Timestamp saved...");
        if (prizeCoin) prizeCoin->setActive(true);
        return;
    }
    // In 64 bits, so a clock set far back or far ahead cannot wrap into a prize.
    const std::int64_t since =
        std::int64_t{timestamp} - std::int64_t{store.getInt(PlayerProfile::kLastPlayTime)};
    if (since < kPrizeInterval) {
        log().info("no prize. come back later!");
        return;
    }
    log().info("Wow, welcome back. You won something!");
    store.setInt(PlayerProfile::kLastPlayTime, timestamp);
    if (prizeCoin) prizeCoin->setActive(true);
}

void MenuController::buildTapList() {
    taps.pointer = TapPointer::TouchThenMouse;
    taps.pressFactor = 1.1f;
    taps.animationSpeed = buttonAnimationSpeed;
    auto button = [this](const char* name, std::function<void()> act) {
        return TapAction{.matches = byName(name),
                         .pressAnimation = true,
                         .animationHoldsGate = true,
                         .sound = tapSfx,
                         .waitBeforeAct = kTapDelay,
                         .act = [act = std::move(act)](const engine::ObjectRef&) { act(); }};
    };
    taps.actions = {
        button("BtnStart", [this] { scenes().load("Map"); }),
        button("BtnShop", [this] { scenes().load("Shop"); }),
        button("PrizeIcon",
               [this] {
                   if (prizeCoin) prizeCoin->setActive(false);
                   PlayerProfile(profile()).addEnergy(kPrizeEnergy);
                   scenes().reloadActive();
               }),
        // The video itself is started by the rewarded-video button on the same object.
        button("BtnVideoAd", [] {}),
        button("BtnExit", [this] { device().quit(); }),
        button("BtnCredits", [this] { scenes().load("Credits"); }),
    };
}

}  // namespace game
