// Plays a scripted finger and keys into the engine's input, frame by frame, as
// a phone would report them: a tap is a finger down on one frame and up on the
// next. Screen points are design pixels.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/input.hpp"
#include "engine/math.hpp"

namespace app {

class InputDriver {
public:
    void tap(engine::Vec2 screen);
    void press(engine::Vec2 screen);
    void release(engine::Vec2 screen);
    void key(engine::Key key);
    // A key held down over frames (as a person's is), then let go.
    void keyDown(engine::Key key);
    void keyUp(engine::Key key);

    // Starts a frame: ages last frame's input, then feeds the events due now.
    void beginFrame(engine::Input& input);
    // Frames still needed to deliver everything queued.
    int pendingFrames() const { return static_cast<int>(frames_.size()); }

private:
    using Event = std::function<void(engine::Input&)>;
    // Events due in the next frame, the one after, and so on.
    std::deque<std::vector<Event>> frames_;
    void at(std::size_t frameOffset, Event event);

    static constexpr int kFinger = 0;
};

}  // namespace app
