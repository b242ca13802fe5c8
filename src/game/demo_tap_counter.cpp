/*
 * Reads at most one pointer release per frame, casts it into the scene and, when it hits the named
 * button, starts a separate delayed routine for that tap, so several taps can be waiting at once.
 */
#include "game/demo_tap_counter.hpp"

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/physics.hpp"
#include "engine/time.hpp"

namespace game {

void DemoTapCounter::update() {
    if (input().keyDown(engine::Key::P)) {
        time().setTimeScale(time().timeScale() == 0 ? 1.0f : 0.0f);
    }

    // A lifted finger first, else a mouse release, as every tappable thing reads it.
    engine::Vec3 point;
    const auto& touches = input().touches();
    if (!touches.empty() && touches.front().phase == engine::TouchPhase::Ended) {
        point = {touches.front().position.x, touches.front().position.y, 0};
    } else if (input().mouseButtonUp(0)) {
        point = input().mousePosition();
    } else {
        return;
    }
    auto hit = physics().raycastFromCamera({point.x, point.y});
    if (!hit || hit->object->name() != buttonName) return;
    startRoutine(countTap(hit->object->ref()));
}

engine::Routine DemoTapCounter::countTap(engine::ObjectRef button) {
    co_await engine::waitSeconds(delay);
    // The button may be gone after the wait; such a tap is not counted.
    if (!button) co_return;
    ++tapCount;
    engine::Vec3 s = button->transform().localScale();
    // Growth compounds: at a factor of 1.1, two taps give 1.21 times the size.
    button->transform().setLocalScale({s.x * growFactor, s.y * growFactor, s.z});
    if (label) label->text = "Taps: " + std::to_string(tapCount);
}

}  // namespace game
