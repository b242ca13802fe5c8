// Turns SDL events into the engine's phone-like input: fingers, mouse button 0,
// the pointer and the keys the game reads. Closing the window asks to quit;
// F11 or Alt+Enter switches full screen; focus and background changes are kept
// for the game loop to pass on.
#pragma once

#include <optional>

#include "engine/math.hpp"
#include "platform/press_release.hpp"

namespace engine {
class Input;
class Device;
}  // namespace engine

namespace platform {

class SdlWindow;

class SdlInput {
public:
    explicit SdlInput(SdlWindow& window) : window_(window) {}

    // Drains SDL's event queue into `input` (after Input::beginFrame()).
    void pollEvents(engine::Input& input, engine::Device& device);
    // Whether the app has the player's attention now, if that changed since
    // the last call (focus lost or gained, minimised, sent to the background).
    std::optional<bool> takeFocusChange();

private:
    void setFocused(bool focused);

    SdlWindow& window_;
    bool focused_ = true;
    std::optional<bool> focusChange_;
    // Presses and releases as a phone reports them; SDL finger ids are large
    // and arbitrary, the game expects small numbers.
    PressRelease feed_;
};

}  // namespace platform
