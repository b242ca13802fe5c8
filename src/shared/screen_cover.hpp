// Grows a full-screen picture (a menu's backdrop) evenly so it covers a screen
// of any shape from 4:3 to 21:9, cropping what goes past the edges instead of
// leaving bare strips at the sides. Laid out at the design size, it keeps that
// size on a 16:9 screen.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"

namespace game {

class ScreenCover final : public engine::Component {
public:
    static void describe(engine::Fields<ScreenCover>&) {}

    void awake() override;
    void update() override;

private:
    engine::Vec3 designScale_{1, 1, 1};
    engine::Vec2 placedFor_{-1, -1};
};

}  // namespace game
