#include "field/well_controller.hpp"

#include <string>

#include "effects/size_animator.hpp"
#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "shared/farm_upgrades.hpp"
#include "shared/level_state.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void WellController::awake() {
    needSoundSource(*this);
    // A negative price would pay the player for a refill; no delay would divide by zero.
    if (rechargePrice < 0) sceneFault(*this, "rechargePrice", "must not be negative");
    if (fillDelay <= 0) sceneFault(*this, "fillDelay", "must be at least 1 second");
    // A deeper well (a farm upgrade) holds more than the level's own.
    const UpgradeEffects upgrades = farmUpgrades(*this).effects();
    fullCapacity_ = levelState(scene()).wellFullCapacity + upgrades.extraWater;
    grassRichness_ = upgrades.grassRichness;
    currentCapacity = static_cast<float>(fullCapacity_);
    if (wellProgressBar) fullProgressBarLength = wellProgressBar->transform().localScale().y;
    isRecharging = false;
    canTap = true;
    canRecharge = false;
    // The well pulses only while it refills.
    if (auto* pulse = getComponent<SizeAnimator>()) pulse->setEnabled(false);
    if (waterPriceText) {
        if (auto* label = waterPriceText->getComponent<engine::TextLabel>()) {
            label->text = std::to_string(rechargePrice);
        }
    }
    if (waterPriceHolder) waterPriceHolder->setActive(false);

    TapAction tap;
    tap.matches = byTag("Well");
    tap.clearGate = true;
    tap.reenableAfter = 2.5f;
    tap.act = [this](const engine::ObjectRef&) { startRoutine(rechargeWellWater()); };
    taps_.actions = {tap};
}

void WellController::update() {
    if (currentCapacity < 0) currentCapacity = 0;
    setProgressBar();
    if (canTap) taps_.tick(*this, canTap);
    canRecharge = currentCapacity <= 0 && levelState(scene()).money() >= rechargePrice;
    if (waterPriceHolder && waterPriceHolder->activeSelf() != canRecharge) {
        waterPriceHolder->setActive(canRecharge);
    }
}

void WellController::setProgressBar() {
    if (!wellProgressBar) return;
    const float full = static_cast<float>(fullCapacity_);
    engine::Vec3 s = wellProgressBar->transform().localScale();
    // With 3 of 5 units left this is 1 - 2 / 5, so the bar stands at 0.6 of its full length.
    s.y = fullProgressBarLength * (1 - (full - currentCapacity) / full);
    wellProgressBar->transform().setLocalScale(s);
}

engine::Routine WellController::rechargeWellWater() {
    // canRecharge is as of this frame's start: a purchase earlier in the frame
    // may have spent the money since, and the money never goes below 0.
    if (!canRecharge || !levelState(scene()).spend(rechargePrice)) {
        playSfx(*this, notPossibleSfx);
        co_return;
    }
    auto* pulse = getComponent<SizeAnimator>();
    if (pulse) pulse->setEnabled(true);
    isRecharging = true;
    float t = 0;
    do {
        t += time().deltaTime() / static_cast<float>(fillDelay);
        currentCapacity = engine::lerp(0, static_cast<float>(fullCapacity_), t);
        // Starts the sound again whenever it has finished.
        playSfx(*this, refillSfx);
        if (t >= 1) {
            if (pulse) pulse->setEnabled(false);
            isRecharging = false;
            if (auto* source = getComponent<engine::AudioSource>()) source->stop();
        }
        co_await engine::nextFrame();
    } while (t <= 1);
}

}  // namespace game
