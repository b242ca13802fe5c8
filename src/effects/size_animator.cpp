#include "effects/size_animator.hpp"

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

using engine::Routine;
using engine::smoothStep;
using engine::Vec3;

void SizeAnimator::start() {
    startRoutine(captureBase());
}

void SizeAnimator::update() {
    if (!animationFlag) return;
    animationFlag = false;
    startRoutine(animateWidth());
    startRoutine(animateHeight());
}

Routine SizeAnimator::captureBase() {
    animationFlag = false;
    // Whatever scale the owner settles on in the first moments becomes the base.
    co_await engine::waitSeconds(0.1f);
    startingWidth = transform().localScale().x;
    startingHeight = transform().localScale().y;
    startingPosY = transform().localPosition().y;
    xScaleRatio = yScaleRatio = 1.2f;
    animationSpeed = 3.5f;
    animationSpeedBackward = 1;
    animationFlag = true;
}

Routine SizeAnimator::animateHeight() {
    const float target = startingHeight * yScaleRatio;
    // Rising by half the growth keeps the bottom edge of a one-unit sprite in place.
    const float targetPosY = startingPosY + startingHeight * ((1 - yScaleRatio) * -0.5f);
    auto apply = [this](float scaleY, float posY) {
        Vec3 s = transform().localScale();
        s.y = scaleY;
        transform().setLocalScale(s);
        Vec3 p = transform().localPosition();
        p.y = posY;
        transform().setLocalPosition(p);
    };

    float t = 0;
    do {
        t += time().deltaTime() * animationSpeed;
        apply(smoothStep(startingHeight, target, t), smoothStep(startingPosY, targetPosY, t));
        co_await engine::nextFrame();
    } while (t <= 1);

    // Someone else changed the scale meanwhile: leave it where it is.
    if (transform().localScale().y < target) co_return;
    float r = 0;
    while (r <= 1) {
        r += time().deltaTime() * animationSpeed * animationSpeedBackward;
        apply(smoothStep(target, startingHeight, r), smoothStep(targetPosY, startingPosY, r));
        co_await engine::nextFrame();
    }
}

Routine SizeAnimator::animateWidth() {
    // The width follows the height a little later.
    co_await engine::waitSeconds(0.15f);
    const float target = startingWidth * xScaleRatio;
    auto apply = [this](float scaleX) {
        Vec3 s = transform().localScale();
        s.x = scaleX;
        transform().setLocalScale(s);
    };

    float t = 0;
    do {
        t += time().deltaTime() * animationSpeed;
        apply(smoothStep(startingWidth, target, t));
        co_await engine::nextFrame();
    } while (t <= 1);

    if (transform().localScale().x >= target) {
        float r = 0;
        while (r <= 1) {
            r += time().deltaTime() * animationSpeed * animationSpeedBackward;
            apply(smoothStep(target, startingWidth, r));
            co_await engine::nextFrame();
        }
    }
    // Only a clean return asks for the next cycle; a scale left above the base
    // by someone else stops the bouncing.
    if (transform().localScale().x <= startingWidth) {
        co_await engine::waitSeconds(0.1f);
        animationFlag = true;
    }
}

}  // namespace game
