/*
 * Each beat is one coroutine: a short wait, a quick swell to intensity times the resting scale, a
 * slower return and a rest. animationFlag hands over between beats: update() clears it before
 * starting a routine, so two never overlap, and the routine sets it again at its end.
 */
#include "effects/heart_beat_animation_effect.hpp"

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

using engine::smoothStep;
using engine::Vec3;

namespace {
// At animSpeed 1 the swell takes about 0.18 seconds and the return 0.5. animSpeed does not shorten
// the two waits below.
constexpr float kSwellRate = 5.5f;
constexpr float kReturnRate = 2;
constexpr float kLeadIn = 0.1f;
constexpr float kRest = 0.2f;
}  // namespace

void HeartBeatAnimationEffect::start() {
    animationFlag = true;
    startScaleX = transform().localScale().x;
    startScaleY = transform().localScale().y;
    endScaleX = startScaleX * intensity;
    endScaleY = startScaleY * intensity;
}

void HeartBeatAnimationEffect::update() {
    if (!animationFlag) return;
    animationFlag = false;
    startRoutine(animatePulse(gameObject().ref()));
}

engine::Routine HeartBeatAnimationEffect::animatePulse(engine::ObjectRef target) {
    auto apply = [&target](float x, float y) {
        Vec3 s = target->transform().localScale();
        s.x = x;
        s.y = y;
        target->transform().setLocalScale(s);
    };
    co_await engine::waitSeconds(kLeadIn);
    if (!target) co_return;

    float t = 0;
    // Ends only after a step with t above 1 has been applied, since the check that follows
    // compares the scale with endScaleX. At 60 frames a second and animSpeed 1 that is the
    // eleventh step.
    do {
        t += time().deltaTime() * kSwellRate * animSpeed;
        apply(smoothStep(startScaleX, endScaleX, t), smoothStep(startScaleY, endScaleY, t));
        co_await engine::nextFrame();
    } while (t <= 1);
    if (!target) co_return;

    // Something else shrank the object during the swell: skip the return.
    if (target->transform().localScale().x >= endScaleX) {
        float r = 0;
        while (r <= 1) {
            r += time().deltaTime() * kReturnRate * animSpeed;
            apply(smoothStep(endScaleX, startScaleX, r), smoothStep(endScaleY, startScaleY, r));
            co_await engine::nextFrame();
        }
    }
    if (!target) co_return;
    // A beat left above rest by someone else stops the beating for good.
    if (target->transform().localScale().x <= startScaleX) {
        co_await engine::waitSeconds(kRest);
        animationFlag = true;
    }
}

}  // namespace game
