// Turns the page's touch, mouse and keyboard events into the engine's
// phone-like input through the same letterbox as the desktop: several
// fingers, mouse button 0 and the pointer, the keys the game reads. A hidden
// tab, a window that lost focus or the "turn your phone" cover over the game
// is kept as a focus change for the loop.
// Events arrive between frames and are fed in at the start of the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "platform/press_release.hpp"

namespace engine {
class Input;
}

namespace platform {

class WebInput {
public:
    // Listens on the canvas (a CSS selector) and the window.
    explicit WebInput(std::string canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Feeds the events since the last frame into `input` (after
    // Input::beginFrame()); `cssSize` is the canvas's size now.
    void pump(engine::Input& input, engine::Vec2 cssSize);
    // Whether the game has the player's attention now, if that changed.
    std::optional<bool> takeFocusChange();
    // Whether any touch, click or key has come yet (sound may start then).
    bool touched() const { return touched_; }

    // Called by the browser's event handlers.
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp
    };
    struct Event {
        Type type;
        std::int64_t id = 0;  // finger, button or engine::Key
        float x = 0, y = 0;   // CSS pixels from the canvas's top left
    };
    void queue(const Event& event) {
        events_.push_back(event);
        touched_ = true;
    }
    void setFocused(bool focused);
    // The "turn your phone" picture covers the game: as good as a lost focus.
    void setCovered(bool covered);

private:
    void setAttention(bool attending);

    std::string canvas_;
    std::vector<Event> events_;
    PressRelease feed_;
    bool pageFocused_ = true;  // the tab shown and the window focused
    bool covered_ = false;
    bool focused_ = true;  // both of the above: the player can see the game
    bool touched_ = false;
    std::optional<bool> focusChange_;
    bool regainAfterLoss_ = false;  // a regain waiting for its loss to be taken
};

}  // namespace platform
