/*
 * Moves walkers in straight legs between random points. advanceWalk places the walker through
 * stepAlongWalk and, only once arrived accepts the spot, records it and draws a new target. The
 * progress t is passed by value, so after a true return the caller has to restart it and begin the
 * next leg from lastPosition.
 */
#include "field/waypoint_walk.hpp"

#include <cmath>

#include "engine/random.hpp"
#include "engine/transform.hpp"

namespace game {

using engine::Vec3;

Vec3 WalkArea::randomWaypoint(engine::Random& random) const {
    const float x = random.range(limitLeft, limitRight);
    const float y = random.range(limitDown, limitUp);
    return {x, y, zOffset};
}

void faceDirection(engine::Transform& walker, int direction) {
    Vec3 s = walker.localScale();
    // fabs drops the earlier sign, so a scale of -0.5 given direction 1 becomes 0.5, and repeated
    // calls never flip it back.
    s.x = std::fabs(s.x) * static_cast<float>(direction);
    walker.setLocalScale(s);
}

int stepAlongWalk(engine::Transform& walker, Vec3 from, Vec3 target, float t, float zOffset) {
    // Lower on the field is nearer the camera.
    const float depth = zOffset + walker.position().y / 100;
    walker.setPosition(
        {engine::lerp(from.x, target.x, t), engine::lerp(from.y, target.y, t), depth});
    const int direction = target.x >= from.x ? -1 : 1;
    faceDirection(walker, direction);
    return direction;
}

bool arrived(const engine::Transform& walker, Vec3 target) {
    return Vec3::distance(walker.position(), target) <= kArrivalDistance;
}

bool advanceWalk(engine::Transform& walker, Vec3 from, Vec3& target, Vec3& lastPosition, float t,
                 const WalkArea& area, engine::Random& random) {
    stepAlongWalk(walker, from, target, t, area.zOffset);
    if (!arrived(walker, target)) return false;
    lastPosition = walker.position();
    target = area.randomWaypoint(random);
    return true;
}

}  // namespace game
