#include "platform/letterbox.hpp"

#include <algorithm>

namespace platform {

Letterbox Letterbox::fit(float windowWidth, float windowHeight, float designWidth,
                         float designHeight) {
    Letterbox box;
    box.designWidth = designWidth;
    box.designHeight = designHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || designWidth <= 0 || designHeight <= 0) {
        return box;
    }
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
