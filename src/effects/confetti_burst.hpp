// A shower of paper confetti over the screen, for a won level: `count` small
// pieces in bright colours fall from above the top edge, fluttering and
// drifting, and are gone after `lifetime` seconds of game time (the object
// itself stays, empty). Drawn at the object's depth.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "engine/refs.hpp"

namespace game {

class ConfettiBurst final : public engine::Component {
public:
    static void describe(engine::Fields<ConfettiBurst>& f) {
        f.field("count", &ConfettiBurst::count)
            .field("lifetime", &ConfettiBurst::lifetime)
            .field("width", &ConfettiBurst::width)
            .field("top", &ConfettiBurst::top)
            .field("texture", &ConfettiBurst::texture);
    }

    int count = 70;
    float lifetime = 4;
    float width = 16;  // world units across which pieces start
    float top = 5.6f;  // world y where they start (above the screen)
    std::string texture = "white";

    void start() override;
    void update() override;

private:
    struct Piece {
        engine::ObjectRef object;
        engine::Vec3 velocity;
        float spin = 0, phase = 0;
    };
    std::vector<Piece> pieces_;
    float elapsed_ = 0;
};

}  // namespace game
