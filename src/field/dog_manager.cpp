/*
 * Keeps the dog walking from one random waypoint to the next until the level is finished. Every
 * frame update() asks for a walk, and wanderState lets through only one at a time. The walk
 * routine clears it on arrival, so a later frame can start another from lastPosition.
 */
#include "field/dog_manager.hpp"

#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "field/waypoint_walk.hpp"
#include "shared/level_state.hpp"

namespace game {

using engine::Routine;
using engine::Vec3;

void DogManager::awake() {
    wanderState = false;
    if (auto* renderer = getComponent<engine::SpriteRenderer>()) renderer->material = wanderMat;
}

void DogManager::start() {
    lastPosition = transform().position();
    targetWaypoint = GetNewTarget();
}

void DogManager::update() {
    // Only new walks stop here; the routine of one under way does not check this flag.
    if (levelState(scene()).gameIsFinished) return;
    freeride();
}

WalkArea DogManager::area() const {
    return {limitLeft, limitRight, limitUp, limitDown, zOffset};
}

Vec3 DogManager::GetNewTarget() {
    return area().randomWaypoint(random());
}

void DogManager::freeride() {
    if (wanderState) return;
    wanderState = true;
    startRoutine(moveToTarget(speed, lastPosition));
}

Routine DogManager::moveToTarget(float pace, Vec3 from) {
    float t = 0;
    do {
        t += time().deltaTime() * kWalkRate * pace;
        if (advanceWalk(transform(), from, targetWaypoint, lastPosition, t, area(), random())) {
            wanderState = false;
            co_return;
        }
        co_await engine::nextFrame();
    } while (t <= 1);
}

}  // namespace game
