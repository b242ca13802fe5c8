#include "field/bear_manager.hpp"

#include <string>

#include "engine/audio_source.hpp"
#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "field/waypoint_walk.hpp"
#include "shared/collectible.hpp"
#include "shared/level_state.hpp"
#include "shared/scene_fault.hpp"

namespace game {

using engine::Routine;
using engine::Vec3;

void BearManager::checkCage() const {
    if (!myCage) sceneFault(*this, "myCage", "expected the cage, a child object of the bear");
    if (!myCage->compareTag("Cage"))
        sceneFault(*this, "myCage", "the cage must be tagged \"Cage\" for taps to find it");
    if (!cageRenderer())
        sceneFault(*this, "myCage", "the cage needs a sprite renderer to show its stages");
    const auto* cageBox = myCage->getComponent<engine::BoxCollider>();
    if (!cageBox) sceneFault(*this, "myCage", "the cage needs a box collider to take taps");
    if (!volume())
        sceneFault(*this, "catchProximity", "the bear needs a box collider as its volume");
    // The volume reaches back from the bear's own depth (start()), so a cage
    // whose front lies nearer the camera than the bear always takes the tap.
    Vec3 min, max;
    cageBox->worldBounds(min, max);
    if (min.z >= transform().position().z)
        sceneFault(*this, "myCage",
                   "the cage's collider must stand in front of the bear (nearer the camera)");
    if (!(breakInterval >= 0.05f && breakInterval <= 60))
        sceneFault(*this, "breakInterval", "expected 0.05 to 60 seconds per broken stage");
    if (tileX < 1 || tileY < 1)
        sceneFault(*this, "tileX", "the cage sheet needs at least one column and one row");
    if (cageCreationLevels < 2 || cageCreationLevels - 1 > tileX * tileY)
        sceneFault(*this, "cageCreationLevels",
                   "needs 2 to " + std::to_string(tileX * tileY + 1) +
                       " stages for a cage sheet of " + std::to_string(tileX * tileY) +
                       " cells, got " + std::to_string(cageCreationLevels));
}

void BearManager::awake() {
    placeVolume();
    checkCage();
    needSoundSource(*this);
    wanderState = false;
    capturedState = false;
    cageCurrentLevel = 0;
    canBreakCage = true;
    canTap = true;
    pc = getComponent<Collectible>();
    if (!pc) {
        sceneFault(*this, "components",
                   "a bear needs a ProductController, or it cannot be collected once caught");
    }
    pc->setEnabled(false);
    if (auto* renderer = getComponent<engine::SpriteRenderer>()) renderer->material = wanderMat;

    TapAction tap;
    // Only this bear's own cage: with two bears on the field a tap cages one.
    tap.matches = [this](const engine::GameObject& target) {
        return target.compareTag("Cage") && &target == myCage.get() && !capturedState &&
               cageCurrentLevel < cageCreationLevels;
    };
    tap.clearGate = true;
    tap.reenableAfter = tapSpacing;
    tap.sound = cageTapSfx;
    tap.act = [this](const engine::ObjectRef&) { ++cageCurrentLevel; };
    taps_.actions = {tap};
}

engine::BoxCollider* BearManager::volume() const {
    return getComponent<engine::BoxCollider>();
}

engine::SpriteRenderer* BearManager::cageRenderer() const {
    return myCage ? myCage->getComponent<engine::SpriteRenderer>() : nullptr;
}

void BearManager::placeVolume() {
    // Deep, so that it meets animals at any depth, but only behind the bear's
    // own plane: the cage in front of the bear keeps the tap ray at every stage.
    if (auto* box = volume()) {
        box->size.z = catchProximity;
        box->center.z = catchProximity / 2;
    }
}

void BearManager::start() {
    lastPosition = transform().position();
    targetWaypoint = GetNewTarget();
}

void BearManager::update() {
    if (capturedState) {
        // The caught bear is goods now; when it blinks before vanishing, its
        // cage blinks with it.
        auto* bear = getComponent<engine::SpriteRenderer>();
        if (auto* cage = cageRenderer(); cage && bear) cage->visible = bear->visible;
        return;
    }
    if (levelState(scene()).gameIsFinished) return;
    freeride();
    if (canTap) taps_.tick(*this, canTap);
    manageCageStatus();
}

WalkArea BearManager::area() const {
    return {limitLeft, limitRight, limitUp, limitDown, zOffset};
}

Vec3 BearManager::GetNewTarget() {
    return area().randomWaypoint(random());
}

void BearManager::freeride() {
    if (wanderState || capturedState) return;
    wanderState = true;
    playSfx(*this, walkSfx);
    startRoutine(moveToTarget(speed, lastPosition));
}

Routine BearManager::moveToTarget(float freePace, Vec3 from) {
    float t = 0;
    do {
        if (capturedState) co_return;
        // Chosen at every step: a bear freed mid-walk goes on at full pace.
        const float pace = isTrapped ? trappedSpeed : freePace;
        t += time().deltaTime() * kWalkRate * pace;
        if (advanceWalk(transform(), from, targetWaypoint, lastPosition, t, area(), random())) {
            wanderState = false;
            co_return;
        }
        co_await engine::nextFrame();
    } while (t <= 1);
}

void BearManager::manageCageStatus() {
    engine::BoxCollider* box = volume();
    engine::SpriteRenderer* cage = cageRenderer();
    if (cageCurrentLevel <= 0) {
        isTrapped = false;
        if (cage) cage->visible = false;
        if (box && !arrivalGrace) box->setEnabled(true);
        return;
    }
    isTrapped = true;
    if (cage) cage->visible = true;
    if (box) box->setEnabled(false);
    setTexture();
    if (cageCurrentLevel == cageCreationLevels - 1) capture();
    if (canBreakCage) startRoutine(breakTheCage());
}

void BearManager::capture() {
    capturedState = true;
    levelState(scene()).isBearInTheScene = false;
    myCage->setTag("Product");
    // The product behaviour recognises its tap by this name (the bear's own).
    myCage->setName("Bear");
    if (caughtSfx) {
        if (auto* source = getComponent<engine::AudioSource>()) source->playOneShot(caughtSfx);
    }
    log().info(gameObject().name() + " is caught.");
    // Its start step runs now, so the caught bear's lifetime counts from here.
    if (pc) pc->setEnabled(true);
}

Routine BearManager::breakTheCage() {
    canBreakCage = false;
    if (cageCurrentLevel <= 0 || capturedState) {
        log().info("Unable to break. Fully trapped.");
        co_return;
    }
    co_await engine::waitSeconds(breakInterval);
    if (capturedState) co_return;
    --cageCurrentLevel;
    playSfx(*this, cageBreakSfx);
    canBreakCage = true;
}

void BearManager::setTexture() {
    engine::SpriteRenderer* cage = cageRenderer();
    if (!cage) return;
    const int k = cageCurrentLevel - 1;
    const engine::Vec2 size{1.0f / static_cast<float>(tileX), 1.0f / static_cast<float>(tileY)};
    const int uIndex = k % tileX;
    const int vIndex = k / tileX;
    // Frames run row by row from the top left of the sheet.
    cage->material.textureScale = size;
    cage->material.textureOffset = {size.x * static_cast<float>(uIndex),
                                    1 - size.y - size.y * static_cast<float>(vIndex)};
}

void BearManager::beginArrivalGrace() {
    arrivalGrace = true;
    if (auto* box = volume()) box->setEnabled(false);
}

void BearManager::endArrivalGrace() {
    arrivalGrace = false;
    // A bear caged during its grace stays harmless.
    if (cageCurrentLevel <= 0 && !capturedState) {
        if (auto* box = volume()) box->setEnabled(true);
    }
}

}  // namespace game
