/*
 * Collects touch, pointer and key events as they arrive and answers queries about the current
 * frame. Feeding calls set held states, which persist, and down and up edges, which last until
 * beginFrame() clears them. So beginFrame() has to run before a frame's events are fed, or it
 * wipes them unseen. Finger calls also drive mouse button 0 and the pointer.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <array>

namespace engine {

namespace {
// Indexed by the Key value, so the order has to match the enum: keyFromName() turns the index
// straight back into a Key.
constexpr std::array<const char*, static_cast<int>(Key::Count)> kKeyNames{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",      "M",     "N",     "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Escape", "Space", "Return"};

// Guards the indexing of held_, down_ and up_, so the 3 has to agree with kButtons.
bool validButton(int button) {
    return button >= 0 && button < 3;
}
}  // namespace

// The match is exact and case-sensitive: "A" gives Key::A, "a" gives nullopt.
std::optional<Key> keyFromName(const std::string& name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    }
    return std::nullopt;
}

const char* keyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "?";
}

bool Input::mouseButtonDown(int button) const {
    return validButton(button) && down_[button];
}
bool Input::mouseButtonUp(int button) const {
    return validButton(button) && up_[button];
}
bool Input::mouseButton(int button) const {
    return validButton(button) && held_[button];
}

bool Input::keyDown(Key key) const {
    return key < Key::Count && keyDown_[static_cast<int>(key)];
}
bool Input::keyUp(Key key) const {
    return key < Key::Count && keyUp_[static_cast<int>(key)];
}
bool Input::key(Key key) const {
    return key < Key::Count && keyHeld_[static_cast<int>(key)];
}

void Input::beginFrame() {
    // Finished touches have to go before the loop below, which would turn them into Stationary
    // ones that stay in the list.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
}

void Input::fingerDown(int fingerId, Vec2 screen) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    // A finger id already listed reuses its entry, so one id never appears twice.
    if (it != touches_.end()) {
        it->phase = TouchPhase::Began;
        it->position = screen;
    } else {
        touches_.push_back({fingerId, TouchPhase::Began, screen});
    }
    // All fingers share button 0: a second finger landing while it is held makes no new down edge,
    // and the first to lift releases it.
    mouseDown(0, screen);
}

void Input::fingerMove(int fingerId, Vec2 screen) {
    for (auto& t : touches_) {
        if (t.fingerId != fingerId) continue;
        // A finger that touched down this frame stays Began until the next one.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        t.position = screen;
    }
    mouseMove(screen);
}

void Input::fingerUp(int fingerId, Vec2 screen) {
    bool known = false;
    for (auto& t : touches_) {
        if (t.fingerId != fingerId) continue;
        t.phase = TouchPhase::Ended;
        t.position = screen;
        known = true;
    }
    // A lift with no listed touch still shows as Ended for one frame.
    if (!known) touches_.push_back({fingerId, TouchPhase::Ended, screen});
    mouseUp(0, screen);
}

void Input::mouseMove(Vec2 screen) {
    mouse_ = screen;
}

void Input::mouseDown(int button, Vec2 screen) {
    mouse_ = screen;
    if (!validButton(button)) return;
    // Only a change from released to held makes an edge, so repeated presses count once. A press
    // and release within one frame leave both edges set and held_ false.
    if (!held_[button]) down_[button] = true;
    held_[button] = true;
}

void Input::mouseUp(int button, Vec2 screen) {
    mouse_ = screen;
    if (!validButton(button)) return;
    if (held_[button]) up_[button] = true;
    held_[button] = false;
}

void Input::keyPress(Key key) {
    if (key >= Key::Count) return;
    auto i = static_cast<int>(key);
    if (!keyHeld_[i]) keyDown_[i] = true;
    keyHeld_[i] = true;
}

void Input::keyRelease(Key key) {
    if (key >= Key::Count) return;
    auto i = static_cast<int>(key);
    if (keyHeld_[i]) keyUp_[i] = true;
    keyHeld_[i] = false;
}

// Held buttons, keys, the pointer position and Moved or Stationary touches are left alone. It
// affects only events already fed this frame.
void Input::claimPointer() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended ||
               t.phase == TouchPhase::Canceled;
    });
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
}

}  // namespace engine
