// Input state of the current frame, as a phone reports it: touches with their
// phase, mouse button 0 and the pointer, and keys. A finger touching down is
// also reported as a press of mouse button 0 and a lifting finger as its release.
// Screen points are in design pixels, origin at the bottom left, y up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape,
    Space,
    Return,
    Count
};

// "A".."Z", "Escape", "Space", "Return"; nullopt for anything else.
std::optional<Key> keyFromName(const std::string& name);
const char* keyName(Key key);

class Input {
public:
    // Queries used by components during a frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool mouseButtonDown(int button) const;  // went down this frame
    bool mouseButtonUp(int button) const;    // was released this frame
    bool mouseButton(int button) const;      // is held
    Vec3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    bool keyDown(Key key) const;  // went down this frame
    bool keyUp(Key key) const;    // was released this frame
    bool key(Key key) const;      // is held

    // Feeding, by the platform or a script. beginFrame() ages last frame's
    // events: ended touches go away, began ones become stationary, edges clear.
    void beginFrame();
    void fingerDown(int fingerId, Vec2 screen);
    void fingerMove(int fingerId, Vec2 screen);
    void fingerUp(int fingerId, Vec2 screen);
    void mouseMove(Vec2 screen);
    void mouseDown(int button, Vec2 screen);
    void mouseUp(int button, Vec2 screen);
    void keyPress(Key key);
    void keyRelease(Key key);
    // Something drawn over the scene (an advert) took this frame's pointer: the
    // game sees no finger touching down or lifting and no button edge.
    void claimPointer();

private:
    static constexpr int kButtons = 3;
    std::vector<Touch> touches_;
    Vec2 mouse_;
    bool held_[kButtons] = {}, down_[kButtons] = {}, up_[kButtons] = {};
    bool keyHeld_[static_cast<int>(Key::Count)] = {};
    bool keyDown_[static_cast<int>(Key::Count)] = {};
    bool keyUp_[static_cast<int>(Key::Count)] = {};
};

}  // namespace engine
