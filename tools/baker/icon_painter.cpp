/*
 * Holds the drawing steps that the bakers share for icons. place fits an emoji by its visible
 * outline, icon adds a canvas and a shadow around that, and star and sunburst build their outlines
 * from angles.
 */
#include "icon_painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "effects.hpp"

namespace baker {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

void IconPainter::place(Canvas& target, const Emoji& emoji, Vec2 centre, float size, bool mirror,
                        float rotation, const DrawStyle& style) {
    // Measures only the visible part, so transparent margins do not shrink the result. A visible
    // part of 200 by 150 px drawn at size 100 gets k = 0.5 and covers 100 by 75.
    Bounds b = Effects::opaqueBounds(emoji.image);
    float w = b.x1 - b.x0, h = b.y1 - b.y0;
    float k = size / std::max(w, h);
    // The visible centre goes to the origin first, so mirroring and rotation turn about it and it
    // lands exactly on the requested point.
    Affine map = Affine::translate(-(b.x0 + b.x1) / 2, -(b.y0 + b.y1) / 2)
                     .thenScale(mirror ? -k : k, k)
                     .thenRotate(rotation)
                     .thenTranslate(centre.x, centre.y);
    emoji.sampler.draw(target, map, style);
}

Canvas IconPainter::icon(const Emoji& emoji, int size, float fill) {
    Canvas img(size, size);
    float s = static_cast<float>(size);
    // Lifted by 3 percent, about 3 px at size 96, to leave room for the shadow below.
    place(img, emoji, {s / 2, s / 2 - s * 0.03f}, s * fill);
    shadowed(img);
    return img;
}

void IconPainter::shadowed(Canvas& image, float strength) {
    float s = static_cast<float>(std::min(image.width(), image.height()));
    // Scales with the shorter side: at 96 px the offset is about (1.9, 4.3) and the blur 4.8.
    // Below 40 px the blur stays at 2.
    Effects::dropShadow(image, s * 0.02f, s * 0.045f, std::max(2.0f, s * 0.05f), 0.45f * strength);
}

Shape IconPainter::star(Vec2 c, float outer, float inner, int points, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is up since y grows downward. Five points give ten corners
        // 36 degrees apart, alternating outer and inner radius.
        float a = -kPi / 2 + turn + i * kPi / points;
        float r = (i % 2) ? inner : outer;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return Shape::polygon(std::move(pts));
}

void IconPainter::sunburst(Painter& painter, Vec2 c, float radius, Colour ray, int rays,
                           float turn) {
    for (int i = 0; i < rays; ++i) {
        // Each wedge fills half of its step, so gaps equal rays: 16 rays mean 11.25 degrees of
        // light, then 11.25 of gap.
        float a0 = turn + (2 * kPi * i) / rays, a1 = a0 + kPi / rays;
        Shape wedge = Shape::polygon({c, c + Vec2{std::cos(a0), std::sin(a0)} * radius,
                                      c + Vec2{std::cos(a1), std::sin(a1)} * radius});
        Paint fade = radialGradient(c, radius, {{0, ray}, {1, ray.withAlpha(0)}});
        painter.fill(wedge, fade);
    }
}

}  // namespace baker
