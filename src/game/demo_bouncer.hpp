// The demo scene's bouncing ball: rises, rests, falls and rests again, forever,
// with its rests as timed waits so a paused game holds it in place.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class DemoBouncer final : public engine::Component {
public:
    static void describe(engine::Fields<DemoBouncer>& f) {
        f.field("height", &DemoBouncer::height)
            .field("moveSeconds", &DemoBouncer::moveSeconds)
            .field("restSeconds", &DemoBouncer::restSeconds)
            .field("bounces", &DemoBouncer::bounces);
    }

    float height = 1.5f;
    float moveSeconds = 0.4f;
    float restSeconds = 0.3f;
    int bounces = 0;

    void start() override;

private:
    engine::Routine bounce();
};

}  // namespace game
