// Feeds presses and releases into the engine's input as a phone reports
// them: a release that arrives in the same frame as its press waits for the
// next frame, so the game sees the press held for at least one frame (a quick
// tap is still a press, then a release). Platform fingers get the small
// numbers a phone gives: the lowest no finger on the screen holds.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/input.hpp"

namespace platform {

class PressRelease {
public:
    enum class Kind { Mouse, Finger, Key };

    // At the start of a frame (after Input::beginFrame()): delivers the
    // releases held back from the frame before.
    void beginFrame(engine::Input& input);
    void press(engine::Input& input, Kind kind, int id, engine::Vec2 at);
    void release(engine::Input& input, Kind kind, int id, engine::Vec2 at);

    // The game's number for a platform finger, given at its first sight.
    int fingerFor(std::int64_t platformFinger);
    void fingerGone(std::int64_t platformFinger) { fingers_.erase(platformFinger); }

private:
    struct Release {
        Kind kind;
        int id = 0;
        engine::Vec2 at;
    };
    static void deliver(engine::Input& input, const Release& r);

    std::vector<Release> deferred_;
    std::set<std::pair<Kind, int>> pressedNow_;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace platform
