// The dog walks the field for as long as it exists. It protects the chickens
// only through the level's flag set when it is bought (GameController::
// isDogAvailable), not by anything it does: it never eats, lays or meets bears.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "field/waypoint_walk.hpp"

namespace game {

class DogManager final : public engine::Component {
public:
    static void describe(engine::Fields<DogManager>& f) {
        f.field("wanderMat", &DogManager::wanderMat)
            .field("wanderState", &DogManager::wanderState)
            .field("speed", &DogManager::speed)
            .field("zOffset", &DogManager::zOffset)
            .field("limitLeft", &DogManager::limitLeft)
            .field("limitRight", &DogManager::limitRight)
            .field("limitUp", &DogManager::limitUp)
            .field("limitDown", &DogManager::limitDown)
            .field("targetWaypoint", &DogManager::targetWaypoint)
            .field("lastPosition", &DogManager::lastPosition);
    }

    engine::Material wanderMat;  // the walking sprite sheet
    bool wanderState = false;    // a walk is under way
    float speed = 1.25f;
    float zOffset = -0.1f;
    float limitLeft = -4, limitRight = 4;
    float limitUp = 1.8f, limitDown = -2;
    engine::Vec3 targetWaypoint{0, 0, -0.1f};
    engine::Vec3 lastPosition{0, 0, -0.1f};

    void awake() override;
    void start() override;
    void update() override;

    engine::Vec3 GetNewTarget();
    void freeride();

private:
    WalkArea area() const;
    engine::Routine moveToTarget(float pace, engine::Vec3 from);
};

}  // namespace game
