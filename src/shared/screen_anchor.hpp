// Keeps a piece of the heads-up display at its screen edge whatever the
// screen's shape: laid out for the 1280 x 720 design screen, it moves out by
// the extra room a wider or taller screen shows (the field itself stays in the
// middle at its design size). horizontal and vertical say which edges it
// keeps to: -1 left or bottom, 1 right or top, 0 neither.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"

namespace game {

class ScreenAnchor final : public engine::Component {
public:
    static void describe(engine::Fields<ScreenAnchor>& f) {
        f.field("horizontal", &ScreenAnchor::horizontal).field("vertical", &ScreenAnchor::vertical);
    }

    int horizontal = 0;
    int vertical = 0;

    void awake() override;
    void update() override;

private:
    engine::Vec3 designPosition_;
    engine::Vec2 placedFor_{-1, -1};
};

}  // namespace game
