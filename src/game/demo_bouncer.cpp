/*
 * Runs one endless routine, begun at start, that sets the object's height on each frame of a rise
 * or fall and counts a bounce after each landing.
 */
#include "game/demo_bouncer.hpp"

#include "engine/game_object.hpp"
#include "engine/time.hpp"

namespace game {

void DemoBouncer::start() {
    startRoutine(bounce());
}

engine::Routine DemoBouncer::bounce() {
    const float ground = transform().localPosition().y;
    for (;;) {
        float t = 0;
        while (t < 1) {
            t += time().deltaTime() / moveSeconds;
            engine::Vec3 p = transform().localPosition();
            // Fast off the ground, slow at the top.
            p.y = ground + height * engine::smoothStep(0, 1, t * (2 - t));
            transform().setLocalPosition(p);
            co_await engine::nextFrame();
        }
        co_await engine::waitSeconds(restSeconds);
        t = 0;
        while (t < 1) {
            t += time().deltaTime() / moveSeconds;
            engine::Vec3 p = transform().localPosition();
            // Half way through the fall t * t is 0.25, leaving 0.75 of the height; the clamp makes
            // an overshooting last frame end on the ground.
            p.y = ground + height * (1 - engine::clamp01(t * t));
            transform().setLocalPosition(p);
            co_await engine::nextFrame();
        }
        ++bounces;
        co_await engine::waitSeconds(restSeconds);
    }
}

}  // namespace game
