/*
 * Builds a raised look from two shifted copies of one shape, a lip below and a face above, and
 * scales the offsets and the shadow with depth.
 */
#include "button_style.hpp"

namespace baker {

void ButtonStyle::paint(Painter& painter, const Shape& shape, const ButtonColours& c, float depth) {
    const Bounds& b = shape.bounds();
    float h = b.y1 - b.y0;
    // With a depth of 7 the face moves up 3.5 and the lip down 3.5, and both shrink by 1.75, so a
    // 7 high strip of lip shows below the face.
    Shape face = shape.transformed(Affine::translate(0, -depth * 0.5f)).grown(-depth * 0.25f);
    Shape lip = shape.transformed(Affine::translate(0, depth * 0.5f)).grown(-depth * 0.25f);
    painter.softShadow(lip, {0, depth * 0.6f}, depth * 1.6f, 0.4f);
    // Both rims go down before the lip, so the face's rim leaves no dark line across it.
    painter.fill(lip.grown(2.5f), c.rim);
    painter.fill(face.grown(2.5f), c.rim);
    painter.fill(lip, c.dark.lighter(-0.18f));
    painter.fill(
        face,
        linearGradient({0, b.y0}, {0, b.y1},
                       {{0, c.light}, {0.55f, Colour::mix(c.light, c.dark, 0.55f)}, {1, c.dark}}));
    // Gloss: the face cut to its upper part and shrunk, fading downwards.
    Shape upper = Shape::intersect(
        face.grown(-h * 0.07f),
        Shape::roundedRect(b.x0 - 10, b.y0 - 10, b.x1 - b.x0 + 20, h * 0.48f + 10, 0));
    painter.fill(
        upper,
        linearGradient({0, b.y0}, {0, b.y0 + h * 0.5f},
                       {{0, Colour::hex(0xffffff, 0.55f)}, {1, Colour::hex(0xffffff, 0.08f)}}),
        2.0f);
}

void ButtonStyle::glyph(Painter& painter, const Shape& shape, Colour ink) {
    painter.softShadow(shape, {0, 3}, 5, 0.45f);
    painter.fill(shape.grown(2.0f), Colour::hex(0x000000, 0.18f));
    painter.fill(shape, ink);
}

}  // namespace baker
