/*
 * Works out one scale and a centring offset for a design screen, then uses them to map points in
 * both directions, turning y over on the way. The shown area comes from the window's shape alone
 * and ignores the stored scale and offsets.
 */
#include "platform/letterbox.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace platform {

Letterbox Letterbox::fit(float windowWidth, float windowHeight, float designWidth,
                         float designHeight) {
    Letterbox box;
    box.designWidth = designWidth;
    box.designHeight = designHeight;
    // A minimised or empty window keeps scale 1 and zero offsets, so windowToDesign still has a
    // non-zero divisor.
    if (windowWidth <= 0 || windowHeight <= 0 || designWidth <= 0 || designHeight <= 0) {
        return box;
    }
    // The smaller ratio lets both sides fit: 1920 x 1200 over 1280 x 720 gives min(1.5, 1.667) =
    // 1.5, with offsets 0 and (1200 - 1080) / 2 = 60.
    box.scale = std::min(windowWidth / designWidth, windowHeight / designHeight);
    box.offsetX = (windowWidth - designWidth * box.scale) * 0.5f;
    box.offsetY = (windowHeight - designHeight * box.scale) * 0.5f;
    return box;
}

engine::Vec2 Letterbox::windowToDesign(float x, float y) const {
    return {(x - offsetX) / scale, designHeight - (y - offsetY) / scale};
}

engine::Vec2 Letterbox::designToWindow(engine::Vec2 design) const {
    return {offsetX + design.x * scale, offsetY + (designHeight - design.y) * scale};
}

}  // namespace platform

namespace platform {

Letterbox::Area Letterbox::shownArea(float windowWidth, float windowHeight) const {
    Area area{0, 0, windowWidth, windowHeight};
    if (windowWidth <= 0 || windowHeight <= 0) return area;
    const float aspect = windowWidth / windowHeight;
    if (aspect > engine::kWidestScreen) {
        area.width = windowHeight * engine::kWidestScreen;
        area.x = (windowWidth - area.width) * 0.5f;
    } else if (aspect < engine::kNarrowestScreen) {
        area.height = windowWidth / engine::kNarrowestScreen;
        area.y = (windowHeight - area.height) * 0.5f;
    }
    return area;
}

}  // namespace platform
