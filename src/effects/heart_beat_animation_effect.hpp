// A heartbeat for an object that should draw the eye (the next level on the
// career map): a quick swell, a slower return, a short rest, and again. Placed
// disabled; it starts beating in its first enabled frame.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/refs.hpp"

namespace game {

class HeartBeatAnimationEffect final : public engine::Component {
public:
    static void describe(engine::Fields<HeartBeatAnimationEffect>& f) {
        f.field("intensity", &HeartBeatAnimationEffect::intensity)
            .field("animSpeed", &HeartBeatAnimationEffect::animSpeed)
            .field("animationFlag", &HeartBeatAnimationEffect::animationFlag)
            .field("startScaleX", &HeartBeatAnimationEffect::startScaleX)
            .field("startScaleY", &HeartBeatAnimationEffect::startScaleY)
            .field("endScaleX", &HeartBeatAnimationEffect::endScaleX)
            .field("endScaleY", &HeartBeatAnimationEffect::endScaleY);
    }

    float intensity = 1.2f;  // scale factor at the top of a beat
    float animSpeed = 1.0f;  // multiplies the swell and return rates, not the rests
    bool animationFlag = false;
    float startScaleX = 1, startScaleY = 1;
    float endScaleX = 1, endScaleY = 1;

    // Captures the resting scale.
    void start() override;
    // Starts a beat when one was asked for.
    void update() override;

    // One beat of `target`; asks for the next only when it ends back at rest.
    engine::Routine animatePulse(engine::ObjectRef target);
};

}  // namespace game
