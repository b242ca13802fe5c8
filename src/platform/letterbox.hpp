// Fits the 1280 x 720 design screen into a window of any size, keeping the
// aspect ratio, and converts between window and design pixels. The design
// screen sits whole in the middle; the world goes on drawing around it up to
// the widest and narrowest screens the game fills, with black bars beyond.
#pragma once

#include "engine/math.hpp"

namespace platform {

struct Letterbox {
    float scale = 1;                 // window pixels per design pixel
    float offsetX = 0, offsetY = 0;  // top-left of the design area, window pixels
    float designWidth = 1280, designHeight = 720;

    static Letterbox fit(float windowWidth, float windowHeight, float designWidth,
                         float designHeight);
    // The game's own design screen (1280 x 720) in a window of that size.
    static Letterbox fit(float windowWidth, float windowHeight) {
        return fit(windowWidth, windowHeight, Letterbox{}.designWidth, Letterbox{}.designHeight);
    }

    // Window pixels (origin top left, y down) -> design pixels (origin bottom
    // left, y up). Points in the bars land outside [0, design size].
    engine::Vec2 windowToDesign(float x, float y) const;
    engine::Vec2 designToWindow(engine::Vec2 design) const;

    // The part of the window that shows the game (window pixels, top left and
    // size): all of it for a screen from 4:3 to 21:9, else the middle part.
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
    };
    Area shownArea(float windowWidth, float windowHeight) const;
};

}  // namespace platform
