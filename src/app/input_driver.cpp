/*
 * Queues input events as small functions in per-frame slots, then plays one slot into the engine's
 * input each frame. A two-frame action such as a tap fills the first and second slots; calls made
 * before the next frame share those slots, in call order.
 */
#include "app/input_driver.hpp"

namespace app {

void InputDriver::at(std::size_t frameOffset, Event event) {
    while (frames_.size() <= frameOffset) frames_.emplace_back();
    frames_[frameOffset].push_back(std::move(event));
}

void InputDriver::tap(engine::Vec2 screen) {
    at(0, [screen](engine::Input& in) { in.fingerDown(kFinger, screen); });
    at(1, [screen](engine::Input& in) { in.fingerUp(kFinger, screen); });
}

void InputDriver::press(engine::Vec2 screen) {
    at(0, [screen](engine::Input& in) { in.fingerDown(kFinger, screen); });
}

void InputDriver::release(engine::Vec2 screen) {
    at(0, [screen](engine::Input& in) { in.fingerUp(kFinger, screen); });
}

void InputDriver::key(engine::Key key) {
    at(0, [key](engine::Input& in) { in.keyPress(key); });
    at(1, [key](engine::Input& in) { in.keyRelease(key); });
}

void InputDriver::keyDown(engine::Key key) {
    at(0, [key](engine::Input& in) { in.keyPress(key); });
}

void InputDriver::keyUp(engine::Key key) {
    at(0, [key](engine::Input& in) { in.keyRelease(key); });
}

void InputDriver::beginFrame(engine::Input& input) {
    input.beginFrame();
    if (frames_.empty()) return;
    for (auto& event : frames_.front()) event(input);
    // Dropping the front slot moves the events at offset 1 to offset 0, due next frame.
    frames_.pop_front();
}

}  // namespace app
