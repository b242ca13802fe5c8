/*
 * Shifts an object from its laid-out position, always measured from the one awake saved, when the
 * visible design size changes.
 */
#include "shared/screen_anchor.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/transform.hpp"

namespace game {

void ScreenAnchor::awake() {
    designPosition_ = transform().localPosition();
}

void ScreenAnchor::update() {
    const engine::Vec2 shown = engine().visibleDesignSize();
    if (shown == placedFor_) return;
    placedFor_ = shown;
    const float ppu = physics().pixelsPerUnit();
    if (ppu <= 0) return;
    const auto& config = engine().config();
    // Half the extra room, in world units: 1600 shown against 1280 at 100 pixels per unit gives
    // 1.6.
    const float extraX = (shown.x - config.designWidth) * 0.5f / ppu;
    const float extraY = (shown.y - config.designHeight) * 0.5f / ppu;
    engine::Vec3 p = designPosition_;
    p.x += static_cast<float>(std::clamp(horizontal, -1, 1)) * extraX;
    p.y += static_cast<float>(std::clamp(vertical, -1, 1)) * extraY;
    transform().setLocalPosition(p);
}

}  // namespace game
