/*
 * Turns the local centre and size into world corners for axis-aligned tests.
 */
#include "engine/box_collider.hpp"

#include <cmath>

#include "engine/game_object.hpp"

namespace engine {

void BoxCollider::worldBounds(Vec3& min, Vec3& max) const {
    Vec3 s = transform().lossyScale();
    // A mirrored object has a negative scale, which would swap min and max: size 2 at scale -3
    // must give a half extent of 3.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Vec3 c = transform().position() + Vec3{center.x * s.x, center.y * s.y, center.z * s.z};
    Vec3 half{std::fabs(size.x) * s.x * 0.5f, std::fabs(size.y) * s.y * 0.5f,
              std::fabs(size.z) * s.z * 0.5f};
    min = c - half;
    max = c + half;
}

}  // namespace engine
