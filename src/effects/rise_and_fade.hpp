// A short-lived thing on screen (the "+1" over a storehouse slot, the little
// ghost of an animal that starved): it pops up, rises by `rise` world units
// over `lifetime` seconds of game time while fading out, and then removes its
// object. It fades the object's text label and sprite, whichever it has.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"

namespace game {

class RiseAndFade final : public engine::Component {
public:
    static void describe(engine::Fields<RiseAndFade>& f) {
        f.field("rise", &RiseAndFade::rise)
            .field("lifetime", &RiseAndFade::lifetime)
            .field("sway", &RiseAndFade::sway);
    }

    float rise = 0.7f;
    float lifetime = 0.8f;
    float sway = 0;  // side to side, world units

    void start() override;
    void update() override;

private:
    engine::Vec3 from_;
    engine::Vec3 scale_{1, 1, 1};
    engine::Color text_, outline_, sprite_;
    float elapsed_ = 0;
};

}  // namespace game
