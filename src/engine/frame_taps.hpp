// What this frame's released tap landed on, found once at the start of the
// frame before any component runs. Every component that reads a tap reads
// these, so one tap has one target however objects move while the frame's
// components act on it, and a tap costs at most two rays per frame.
// A tap lands only on what was on screen when its press began: a panel that
// shows under a held finger is not pressed when the finger lifts.
#pragma once

#include <cstdint>
#include <map>

#include "engine/refs.hpp"

namespace engine {

class Input;
class Physics;

class FrameTaps {
public:
    // Engine phase: casts the rays for a first finger lifted this frame and
    // for a release of mouse button 0 (one ray when both are at one point);
    // `frame` is this frame's number, kept for the presses that begin in it.
    void resolve(const Input& input, const Physics& physics, std::uint64_t frame);

    // The object owning the nearest enabled collider under the lifted first
    // finger, or null when no finger was lifted or the ray hit nothing.
    GameObject* touchTarget() const { return touch_.get(); }
    // The same for a release of mouse button 0.
    GameObject* mouseTarget() const { return mouse_.get(); }

private:
    ObjectRef touch_, mouse_;
    // The frame each held pointer went down in.
    std::map<int, std::uint64_t> fingerPressed_;
    std::uint64_t mousePressed_ = 0;
};

}  // namespace engine
