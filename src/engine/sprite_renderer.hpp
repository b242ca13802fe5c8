// Draws its material's texture window on a 1 x 1 unit quad centred on the
// object, shaped by the object's world transform (negative x scale or a 180
// degree turn about y mirrors it). Smaller world z is drawn in front.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"

namespace engine {

class SpriteRenderer final : public Component {
public:
    static void describe(Fields<SpriteRenderer>& f) {
        f.field("visible", &SpriteRenderer::visible).field("material", &SpriteRenderer::material);
    }
    bool visible = true;
    Material material;  // this renderer's own copy
};

}  // namespace engine
