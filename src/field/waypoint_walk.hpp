// The walk that farm animals, the bear and the dog share: random waypoints in
// a rectangle of the field, a straight line covered at a pace, a depth taken
// from the height so that walkers lower on the field are drawn in front, and
// the sign of the horizontal scale showing which way the walker faces.
#pragma once

#include "engine/math.hpp"

namespace engine {
class Random;
class Transform;
}  // namespace engine

namespace game {

// Where waypoints may lie; `zOffset` is the walkers' base depth.
struct WalkArea {
    float limitLeft = -4, limitRight = 4;
    float limitUp = 1.8f, limitDown = -2;
    float zOffset = -0.1f;

    // x and y uniform within the limits (bounds reachable), z at the base depth.
    engine::Vec3 randomWaypoint(engine::Random& random) const;
};

// Walk progress gained per second at pace 1: a walk at pace p lasts at most
// 1 / (kWalkRate * p) seconds, however long it is.
inline constexpr float kWalkRate = 0.2f;

// A walker counts as arrived within this distance of its waypoint.
inline constexpr float kArrivalDistance = 1;

// Turns the walker: -1 while it heads toward larger x, +1 otherwise.
void faceDirection(engine::Transform& walker, int direction);

// One step of a walk: places the walker `t` of the way (clamped) from `from` to
// `target`, at zOffset + its height before this move / 100, and turns it to
// face its heading. Returns the facing it was given.
int stepAlongWalk(engine::Transform& walker, engine::Vec3 from, engine::Vec3 target, float t,
                  float zOffset);

bool arrived(const engine::Transform& walker, engine::Vec3 target);

// stepAlongWalk, then the arrival: records where the walker stands in
// `lastPosition`, draws its next waypoint into `target` and returns true.
bool advanceWalk(engine::Transform& walker, engine::Vec3 from, engine::Vec3& target,
                 engine::Vec3& lastPosition, float t, const WalkArea& area, engine::Random& random);

}  // namespace game
