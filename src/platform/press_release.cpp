/*
 * Passes presses to the input at once and remembers them until the next beginFrame, so that
 * release can tell whether to deliver now or hold back. It also maps platform finger ids to small
 * numbers, which stay taken until fingerGone.
 */
#include "platform/press_release.hpp"

namespace platform {

// For a key, `id` carries the engine::Key value and `at` is not used.
void PressRelease::deliver(engine::Input& input, const Release& r) {
    switch (r.kind) {
        case Kind::Mouse:
            input.mouseUp(r.id, r.at);
            break;
        case Kind::Finger:
            input.fingerUp(r.id, r.at);
            break;
        case Kind::Key:
            input.keyRelease(static_cast<engine::Key>(r.id));
            break;
    }
}

void PressRelease::beginFrame(engine::Input& input) {
    // Held releases go out before this frame's presses are recorded, so a key pressed again now
    // gets its old release first.
    for (const Release& r : deferred_) deliver(input, r);
    deferred_.clear();
    pressedNow_.clear();
}

void PressRelease::press(engine::Input& input, Kind kind, int id, engine::Vec2 at) {
    switch (kind) {
        case Kind::Mouse:
            input.mouseDown(id, at);
            break;
        case Kind::Finger:
            input.fingerDown(id, at);
            break;
        case Kind::Key:
            input.keyPress(static_cast<engine::Key>(id));
            break;
    }
    pressedNow_.insert({kind, id});
}

void PressRelease::release(engine::Input& input, Kind kind, int id, engine::Vec2 at) {
    // After a press in this very frame the release goes to the next frame.
    if (pressedNow_.count({kind, id})) {
        deferred_.push_back({kind, id, at});
        return;
    }
    deliver(input, {kind, id, at});
}

int PressRelease::fingerFor(std::int64_t platformFinger) {
    auto it = fingers_.find(platformFinger);
    if (it != fingers_.end()) return it->second;
    auto taken = [this](int candidate) {
        for (const auto& entry : fingers_) {
            if (entry.second == candidate) return true;
        }
        return false;
    };
    // With 0 and 1 held, lifting 0 and touching again gives 0, not 2.
    int id = 0;
    while (taken(id)) ++id;
    fingers_[platformFinger] = id;
    return id;
}

}  // namespace platform
