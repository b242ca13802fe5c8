/*
 * play() rewinds a clock and update() turns it into a scale factor on the remembered resting size
 * until the duration has passed. Between bumps update() leaves the scale alone, so others may
 * change it.
 */
#include "effects/scale_bump.hpp"

#include <numbers>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

void ScaleBump::bump(engine::GameObject& object, float factor, float duration) {
    auto* effect = object.getComponent<ScaleBump>();
    if (!effect) effect = &object.addComponent<ScaleBump>();
    effect->factor = factor;
    effect->duration = duration;
    effect->play();
}

void ScaleBump::awake() {
    base_ = transform().localScale();
}

void ScaleBump::play() {
    // During a bump the current scale is a swollen one; taking it as the base would make repeated
    // bumps grow the object.
    if (!playing()) base_ = transform().localScale();
    elapsed_ = 0;
}

void ScaleBump::update() {
    if (!playing()) return;
    elapsed_ += time().deltaTime();
    const float u = engine::clamp01(elapsed_ / duration);
    // Up fast, down with a small dip below the rest size, then still.
    const float swell = std::sin(u * std::numbers::pi_v<float>) * (1 - u * 0.4f);
    const float dip =
        u > 0.7f ? -0.06f * std::sin((u - 0.7f) / 0.3f * std::numbers::pi_v<float>) : 0.0f;
    // The frame that passes the end writes exactly the base size. With factor 1.3, u = 0.5 gives a
    // swell of 0.8 and k = 1.24.
    const float k = playing() ? 1 + (factor - 1) * swell + dip : 1;
    engine::Vec3 s = base_;
    s.x *= k;
    s.y *= k;
    transform().setLocalScale(s);
}

}  // namespace game
