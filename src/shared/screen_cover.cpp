/*
 * Scales a picture from the size saved in awake, so repeated screen changes never compound.
 */
#include "shared/screen_cover.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/transform.hpp"

namespace game {

void ScreenCover::awake() {
    designScale_ = transform().localScale();
}

void ScreenCover::update() {
    const engine::Vec2 shown = engine().visibleDesignSize();
    if (shown == placedFor_) return;
    placedFor_ = shown;
    const auto& config = engine().config();
    // The larger ratio covers both sides: 1600 x 720 on a 1280 x 720 design gives 1.25.
    const float k = std::max(shown.x / config.designWidth, shown.y / config.designHeight);
    transform().setLocalScale({designScale_.x * k, designScale_.y * k, designScale_.z});
}

}  // namespace game
