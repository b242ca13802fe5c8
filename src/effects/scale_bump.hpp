// A short swell of an object's size that answers something happening to it: a
// storehouse slot when a good lands in it, a mission pill when its count grows,
// a star on the result panel. The object grows by `factor` and settles back
// over `duration` seconds of game time; a new bump restarts from the size the
// object had when the first bump began, so bumps never add up.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"

namespace game {

class ScaleBump final : public engine::Component {
public:
    static void describe(engine::Fields<ScaleBump>& f) {
        f.field("factor", &ScaleBump::factor).field("duration", &ScaleBump::duration);
    }

    float factor = 1.3f;
    float duration = 0.25f;

    // Bumps the object, adding the effect to it on first use.
    static void bump(engine::GameObject& object, float factor = 1.3f, float duration = 0.25f);

    void awake() override;
    void update() override;
    void play();
    bool playing() const { return elapsed_ < duration; }

private:
    engine::Vec3 base_{1, 1, 1};
    float elapsed_ = 1e9f;
};

}  // namespace game
