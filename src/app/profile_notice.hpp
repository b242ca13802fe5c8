// Tells the player on screen when progress is not being saved: a banner with
// the profile's path and the reason, kept across scene loads, on the
// screen's bottom edge with everything the player taps raised clear of it.
// The log alone is not enough, since a player never reads it.
#pragma once

#include <cstddef>
#include <string>

#include "engine/refs.hpp"

namespace engine {
class Engine;
}

namespace app {

class ProfileNotice {
public:
    // After every frame (and once the first scene is up): shows the banner as
    // soon as the profile reports that writes are not kept.
    void update(engine::Engine& engine);

    static constexpr const char* kObjectName = "ProfileWarning";
    // World units: the text's size, a line's height, the band's room above
    // and below the lines and its width.
    // Wide and low, two lines for most messages, so the buttons above it
    // need to rise little, if at all; it still fits a 4:3 screen.
    static constexpr float kFontSize = 0.26f;
    static constexpr float kLineHeight = 0.32f;
    static constexpr float kPadding = 0.2f;
    static constexpr float kWidth = 12.6f;
    static constexpr std::size_t kLineLength = 84;

private:
    engine::ObjectRef banner_;
};

}  // namespace app
