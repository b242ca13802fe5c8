// Paints shapes onto a canvas with anti-aliased (or deliberately soft) edges.
#pragma once

#include "canvas.hpp"
#include "paint.hpp"
#include "shape.hpp"

namespace baker {

class Painter {
public:
    explicit Painter(Canvas& target) : target_(target) {}

    // softness is the edge width in pixels: 1 is a crisp anti-aliased edge,
    // larger values feather the shape for glows and shadows.
    void fill(const Shape& shape, const Paint& paint, float softness = 1.0f, float opacity = 1.0f);
    void fill(const Shape& shape, Colour c, float softness = 1.0f) {
        fill(shape, solid(c), softness);
    }
    // A band of the given width centred on the shape's edge.
    void stroke(const Shape& shape, float width, Colour c);
    // Fill with a darker rim: the outline sits outside, the body keeps its size.
    void fillOutlined(const Shape& shape, const Paint& paint, float outline, Colour rim);
    // The same shape blurred, offset and dark beneath whatever is drawn next.
    void softShadow(const Shape& shape, Vec2 offset, float blur, float opacity);

    Canvas& target() { return target_; }

private:
    Canvas& target_;
};

}  // namespace baker
