// A bear on the field. It walks between random waypoints and, while free, its
// contact volume kills the chickens it touches (unless the level has a dog).
// Each tap on its cage adds a stage; the bear breaks one stage every
// `breakInterval` seconds. A trapped bear almost stands and kills nothing; at
// the last stage it is captured for good and its ProductController takes over:
// the caged bear is then the BEAR product, collected like any other.
#pragma once

#include "effects/first_cell_hold.hpp"
#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "field/waypoint_walk.hpp"
#include "shared/arrival_grace.hpp"
#include "shared/tap_pattern.hpp"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Collectible;

class BearManager final : public engine::Component, public FirstCellHold, public ArrivalGrace {
public:
    static void describe(engine::Fields<BearManager>& f) {
        f.field("catchProximity", &BearManager::catchProximity)
            .field("myCage", &BearManager::myCage)
            .field("walkSfx", &BearManager::walkSfx)
            .field("cageTapSfx", &BearManager::cageTapSfx)
            .field("cageBreakSfx", &BearManager::cageBreakSfx)
            .field("caughtSfx", &BearManager::caughtSfx)
            .field("wanderMat", &BearManager::wanderMat)
            .field("cageCreationLevels", &BearManager::cageCreationLevels)
            .field("cageCurrentLevel", &BearManager::cageCurrentLevel)
            .field("breakInterval", &BearManager::breakInterval)
            .field("speed", &BearManager::speed)
            .field("zOffset", &BearManager::zOffset)
            .field("limitLeft", &BearManager::limitLeft)
            .field("limitRight", &BearManager::limitRight)
            .field("limitUp", &BearManager::limitUp)
            .field("limitDown", &BearManager::limitDown)
            .field("tileX", &BearManager::tileX)
            .field("tileY", &BearManager::tileY)
            .field("isTrapped", &BearManager::isTrapped)
            .field("capturedState", &BearManager::capturedState)
            .field("wanderState", &BearManager::wanderState)
            .field("canTap", &BearManager::canTap)
            .field("canBreakCage", &BearManager::canBreakCage)
            .field("arrivalGrace", &BearManager::arrivalGrace)
            .field("targetWaypoint", &BearManager::targetWaypoint)
            .field("lastPosition", &BearManager::lastPosition);
    }

    // Set in the bear template.
    float catchProximity = 10;  // depth of the contact volume, reaching back from the bear
    engine::ObjectRef myCage;   // child: renderer with the cage sheet, collider tagged "Cage"
    engine::ClipRef walkSfx, cageTapSfx, cageBreakSfx;
    engine::ClipRef caughtSfx;  // played once at the capture; may be left empty
    engine::Material wanderMat;
    int cageCreationLevels = 9;  // stages; the capture comes at the one before the last
    int cageCurrentLevel = 0;    // 0: no cage
    float breakInterval = 2;     // seconds per broken stage, 0.05 to 60
    float speed = 0.8f;          // pace of a free bear
    float zOffset = -0.1f;
    float limitLeft = -4, limitRight = 4;
    float limitUp = 1.8f, limitDown = -2;
    int tileX = 3, tileY = 3;  // cells of the cage sheet

    // Pace of a trapped bear: it moves 0.004 of its walk per second.
    static constexpr float trappedSpeed = 0.02f;
    static constexpr float tapSpacing = 0.1f;  // seconds between counted cage taps

    bool isTrapped = false;  // the cage has a stage: the walking sheet holds its first cell
    bool capturedState = false;
    bool wanderState = false;
    bool canTap = true;
    bool canBreakCage = true;  // no break pending
    // Set by the level's arrival routine for the bear's first moments: the
    // contact volume stays off, whatever the cage does.
    bool arrivalGrace = false;
    engine::Vec3 targetWaypoint{0, 0, -0.1f};
    engine::Vec3 lastPosition{0, 0, -0.1f};

    void awake() override;
    void start() override;
    void update() override;

    bool holdsFirstCell() const override { return isTrapped; }

    engine::Vec3 GetNewTarget();
    void freeride();
    // Applies the cage stage: looks, contact volume, capture and breaking.
    void manageCageStatus();
    // Shows cage stage `cageCurrentLevel` (1 and up) from the sheet.
    void setTexture();

    // The arrival's grace: the volume off from now until endArrivalGrace(),
    // which turns it on only for a bear that is still free.
    void beginArrivalGrace() override;
    void endArrivalGrace() override;

private:
    WalkArea area() const;
    engine::Routine moveToTarget(float freePace, engine::Vec3 from);
    engine::Routine breakTheCage();
    void capture();
    engine::BoxCollider* volume() const;
    engine::SpriteRenderer* cageRenderer() const;
    void placeVolume();
    void checkCage() const;

    Collectible* pc = nullptr;
    TapPattern taps_;
};

}  // namespace game
