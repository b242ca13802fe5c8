// An orthographic camera looking along +z. The main camera is the active one
// tagged "MainCamera", else the first active camera. Half the screen's height
// is orthographicSize world units; the design screen is 1280 x 720.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace engine {

class Camera final : public Component {
public:
    static void describe(Fields<Camera>& f) {
        f.field("orthographicSize", &Camera::orthographicSize)
            .field("background", &Camera::background);
    }
    float orthographicSize = 5;
    Color background{0.45f, 0.72f, 0.35f, 1};
};

}  // namespace engine
