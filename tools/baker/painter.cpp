/*
 * Rasterises distance fields by sampling pixel centres and blending with a coverage taken from the
 * distance. The other methods derive shapes and pass them to fill, so later calls land on top.
 */
#include "painter.hpp"

#include <algorithm>
#include <cmath>

namespace baker {

void Painter::fill(const Shape& shape, const Paint& paint, float softness, float opacity) {
    Bounds b = shape.bounds().grown(softness + 1);
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    int x1 = std::min(target_.width(), static_cast<int>(std::ceil(b.x1)));
    int y1 = std::min(target_.height(), static_cast<int>(std::ceil(b.y1)));
    float soft = std::max(softness, 0.01f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float d = shape.distance(p);
            // At softness 1, a centre on the edge gets 0.5, half a pixel inside gets 1 and half a
            // pixel outside gets 0.
            float coverage = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            target_.blend(x, y, paint(p), coverage * opacity);
        }
    }
}

void Painter::stroke(const Shape& shape, float width, Colour c) {
    fill(Shape::subtract(shape.grown(width / 2), shape.grown(-width / 2)), c);
}

void Painter::fillOutlined(const Shape& shape, const Paint& paint, float outline, Colour rim) {
    fill(shape.grown(outline), rim);
    fill(shape, paint);
}

void Painter::softShadow(const Shape& shape, Vec2 offset, float blur, float opacity) {
    // Shrinking first limits the spread: a blur of 14 fades out 3.5 px beyond the moved shape, not
    // 7.
    Shape moved = shape.transformed(Affine::translate(offset.x, offset.y)).grown(-blur * 0.25f);
    fill(moved, solid(Colour{0.05f, 0.08f, 0.05f, 1.0f}), blur, opacity);
}

}  // namespace baker
