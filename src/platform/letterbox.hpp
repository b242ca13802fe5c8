// Fits the 1280 x 720 design screen into a window of any size, keeping the
// aspect ratio with black bars, and converts between window and design pixels.
#pragma once

#include "engine/math.hpp"

namespace platform {

struct Letterbox {
    float scale = 1;                 // window pixels per design pixel
    float offsetX = 0, offsetY = 0;  // top-left of the design area, window pixels
    float designWidth = 1280, designHeight = 720;

    static Letterbox fit(float windowWidth, float windowHeight, float designWidth,
                         float designHeight);

    // Window pixels (origin top left, y down) -> design pixels (origin bottom
    // left, y up). Points in the bars land outside [0, design size].
    engine::Vec2 windowToDesign(float x, float y) const;
    engine::Vec2 designToWindow(engine::Vec2 design) const;
};

}  // namespace platform
