/*
 * Turns pointer releases into target objects by comparing the frame a press began with the frame
 * the hit object was last shown. Each call clears both targets, records new presses, resolves the
 * releases and only then forgets finished fingers. Press frames are the only state carried between
 * calls.
 */
#include "engine/frame_taps.hpp"

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/physics.hpp"

namespace engine {

namespace {
// The object hit at `point`, unless it came on screen after the press began.
ObjectRef hitAt(const Physics& physics, Vec2 point, std::uint64_t pressFrame) {
    const auto hit = physics.raycastFromCamera(point);
    // An object shown in frame 10 rejects a press from frame 10 but accepts one from frame 11.
    if (!hit || hit->object->shownFrame() >= pressFrame) return ObjectRef{};
    return hit->object->ref();
}
}  // namespace

void FrameTaps::resolve(const Input& input, const Physics& physics, std::uint64_t frame) {
    touch_ = ObjectRef{};
    mouse_ = ObjectRef{};
    for (const Touch& t : input.touches()) {
        if (t.phase == TouchPhase::Began) fingerPressed_[t.fingerId] = frame;
    }
    if (input.mouseButtonDown(0)) mousePressed_ = frame;
    bool touched = false;
    Vec2 touchPoint;
    std::uint64_t touchPressed = 0;
    if (input.touchCount() > 0 && input.touches().front().phase == TouchPhase::Ended) {
        touched = true;
        const Touch& t = input.touches().front();
        touchPoint = t.position;
        auto pressed = fingerPressed_.find(t.fingerId);
        // A finger with no recorded press counts as pressed this frame.
        touchPressed = pressed == fingerPressed_.end() ? frame : pressed->second;
        touch_ = hitAt(physics, touchPoint, touchPressed);
    }
    for (const Touch& t : input.touches()) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            fingerPressed_.erase(t.fingerId);
    }
    if (input.mouseButtonUp(0)) {
        const Vec3 m = input.mousePosition();
        const Vec2 mousePoint{m.x, m.y};
        // Position alone is not enough to share the ray's answer: with different press frames, the
        // same object could count for one pointer and not the other.
        const bool samePoint = touched && touchPoint.x == mousePoint.x &&
                               touchPoint.y == mousePoint.y && touchPressed == mousePressed_;
        mouse_ = samePoint ? touch_ : hitAt(physics, mousePoint, mousePressed_);
    }
}

}  // namespace engine
