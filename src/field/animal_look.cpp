#include "field/animal_look.hpp"

#include <cmath>

#include "effects/scale_bump.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "field/pet_manager.hpp"

namespace game {

namespace {

engine::Color mix(engine::Color a, engine::Color b, float t) {
    t = engine::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The dying sheet is short; the animal tips over within it.
constexpr float kTipOverTime = 0.45f;
// A hungry animal's thought shows this long in every cycle of seconds.
constexpr float kThoughtShown = 1.6f;
constexpr float kThoughtCycle = 3.6f;

}  // namespace

engine::Color AnimalLook::barColor(float fullness) const {
    fullness = engine::clamp01(fullness);
    return fullness >= 0.5f ? mix(halfColor, fullColor, (fullness - 0.5f) * 2)
                            : mix(emptyColor, halfColor, fullness * 2);
}

void AnimalLook::start() {
    pet_ = getComponent<PetManager>();
    if (auto* back = barBack.get()) backLook_ = back->material;
}

void AnimalLook::update() {
    if (!pet_) return;
    if (pet_->deathState) {
        if (alarm) alarm->setActive(false);
        showDying();
        return;
    }
    if (alarm) showAlarm();
    // A field full of animals runs this every frame: only changes cost work.
    if (pet_->visitsBeforeEat != shownFullness_) {
        shownFullness_ = pet_->visitsBeforeEat;
        if (auto* fill = barFill.get()) {
            const float limit = pet_->visitsBeforeEatLimit;
            fill->material.color =
                barColor(limit > 0 ? static_cast<float>(shownFullness_) / limit : 1.0f);
        }
    }
    auto* back = shownFullness_ <= 0 || starving_ > 0 ? barBack.get() : nullptr;
    if (back) {
        if (shownFullness_ <= 0) {
            starving_ += time().deltaTime();
            back->material = starvingBack;
            back->material.color.a = 0.55f + 0.45f * std::sin(starving_ * 9.0f);
        } else if (starving_ > 0) {
            starving_ = 0;
            back->material = backLook_;
        }
    }
    if (!bubble) return;
    const bool searching = pet_->hungerState && !pet_->eatState;
    if (searching) {
        clock_ += time().deltaTime();
    } else {
        clock_ = 0;
    }
    // The thought comes and goes while the animal looks for food, from the
    // moment it gets hungry: a field of hungry animals does not stay covered
    // in bubbles.
    const bool thinking = searching && std::fmod(clock_, kThoughtCycle) < kThoughtShown;
    if (bubble->activeSelf() == thinking) return;
    bubble->setActive(thinking);
    // It pops up rather than bobbing: a still bubble costs a busy field nothing.
    if (thinking) ScaleBump::bump(*bubble, 1.35f, 0.3f);
}

void AnimalLook::showAlarm() {
    if (!pet_->alarmed) {
        if (alarm->activeSelf()) alarm->setActive(false);
        alarmClock_ = 0;
        return;
    }
    if (!alarm->activeSelf()) {
        alarmScale_ = alarm->transform().localScale();
        alarm->setActive(true);
    }
    // A quick throb, so that it catches the eye among bubbles and bars.
    alarmClock_ += time().deltaTime();
    const float k = 1.0f + 0.18f * std::fabs(std::sin(alarmClock_ * 7.0f));
    alarm->transform().setLocalScale({alarmScale_.x * k, alarmScale_.y * k, alarmScale_.z});
}

void AnimalLook::showDying() {
    if (dying_ < 0) {
        dying_ = 0;
        if (bubble) bubble->setActive(false);
        if (ghost) instantiate(ghost, transform().position() + engine::Vec3{0, 0.3f, -0.05f});
    }
    dying_ += time().deltaTime();
    const float u = engine::clamp01(dying_ / kTipOverTime);
    // Falls on its back toward the way it faces, greying as it goes.
    engine::Vec3 r = transform().localRotation();
    r.z = 80.0f * u * u;
    transform().setLocalRotation(r);
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
        const float a = sprite->material.color.a;
        sprite->material.color = mix({1, 1, 1, 1}, deathTint, u);
        sprite->material.color.a = a;
    }
}

}  // namespace game
