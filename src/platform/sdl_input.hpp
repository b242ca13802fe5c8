// Turns SDL events into the engine's phone-like input: fingers, mouse button 0,
// the pointer and the keys the game reads. Closing the window asks to quit.
#pragma once

#include <cstdint>
#include <map>

namespace engine {
class Input;
class Device;
}  // namespace engine

namespace platform {

class SdlWindow;

class SdlInput {
public:
    explicit SdlInput(const SdlWindow& window) : window_(window) {}

    // Drains SDL's event queue into `input` (after Input::beginFrame()).
    void pollEvents(engine::Input& input, engine::Device& device);

private:
    int fingerIdFor(std::int64_t sdlFinger);

    const SdlWindow& window_;
    // SDL finger ids are large and arbitrary; the game expects small numbers.
    std::map<std::int64_t, int> fingers_;
};

}  // namespace platform
