/*
 * Each resolve() forgets the previous targets, then asks Physics what lies under the release
 * points and keeps the answers as ObjectRefs.
 */
#include "engine/frame_taps.hpp"

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/physics.hpp"

namespace engine {

namespace {
ObjectRef hitAt(const Physics& physics, Vec2 point) {
    const auto hit = physics.raycastFromCamera(point);
    return hit ? hit->object->ref() : ObjectRef{};
}
}  // namespace

void FrameTaps::resolve(const Input& input, const Physics& physics) {
    touch_ = ObjectRef{};
    mouse_ = ObjectRef{};
    bool touched = false;
    Vec2 touchPoint;
    // Only the first touch counts: a second finger lifted alone leaves touch_ null.
    if (input.touchCount() > 0 && input.touches().front().phase == TouchPhase::Ended) {
        touched = true;
        touchPoint = input.touches().front().position;
        touch_ = hitAt(physics, touchPoint);
    }
    if (input.mouseButtonUp(0)) {
        const Vec3 m = input.mousePosition();
        const Vec2 mousePoint{m.x, m.y};
        // Only identical coordinates share the ray, and a shared miss leaves both targets null.
        const bool samePoint =
            touched && touchPoint.x == mousePoint.x && touchPoint.y == mousePoint.y;
        mouse_ = samePoint ? touch_ : hitAt(physics, mousePoint);
    }
}

}  // namespace engine
