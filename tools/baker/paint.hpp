// What fills a shape: a colour per point, solid or a linear or radial gradient.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "affine.hpp"
#include "colour.hpp"

namespace baker {

using Paint = std::function<Colour(Vec2)>;

struct GradientStop {
    float at;
    Colour colour;
};

Paint solid(Colour c);
// Stops sit along the line from p0 (at 0) to p1 (at 1); beyond the ends the end colours hold.
Paint linearGradient(Vec2 p0, Vec2 p1, std::initializer_list<GradientStop> stops);
Paint verticalGradient(float y0, float y1, Colour top, Colour bottom);
Paint radialGradient(Vec2 centre, float radius, std::initializer_list<GradientStop> stops);

}  // namespace baker
