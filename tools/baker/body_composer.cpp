#include "body_composer.hpp"

#include <algorithm>

#include "compositor.hpp"
#include "effects.hpp"
#include "painter.hpp"

namespace baker {

namespace {
constexpr int kSize = 256;
constexpr float kGround = 236;

// The mean colour of the face's fur: opaque pixels of the brow, above the
// lighter muzzle and the shaded chin.
Colour furColour(const Canvas& face) {
    float r = 0, g = 0, b = 0, n = 0;
    Bounds box = Effects::opaqueBounds(face);
    int top = static_cast<int>(box.y0 + (box.y1 - box.y0) * 0.2f);
    int bottom = static_cast<int>(box.y0 + (box.y1 - box.y0) * 0.5f);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < face.width(); ++x) {
            Colour c = face.get(x, y);
            if (c.a < 0.9f || c.luminance() > 0.55f) continue;
            r += c.r;
            g += c.g;
            b += c.b;
            n += 1;
        }
    }
    if (n == 0) return Colour::hex(0x8a5a3b);
    return {r / n, g / n, b / n, 1};
}

void leg(Painter& p, float x, float top, Colour fur, float shade) {
    Colour c = fur.lighter(shade);
    p.fill(Shape::roundedRect(x - 17, top, 34, kGround - top, 15),
           verticalGradient(top, kGround, c, c.lighter(-0.25f)));
    // A darker, rounded paw at the foot.
    p.fill(Shape::ellipse({x, kGround - 6}, 18, 8), c.lighter(-0.35f));
}
}  // namespace

Canvas BodyComposer::quadruped(const Canvas& face) {
    Canvas img(kSize, kSize);
    Painter p(img);
    const Colour fur = furColour(face);

    // Far legs first and darker, so the near pair stands in front of them.
    leg(p, 74, 150, fur, -0.3f);
    leg(p, 170, 150, fur, -0.3f);

    Shape tail = Shape::circle({24, 128}, 14);
    p.fill(tail, radialGradient({20, 122}, 18, {{0, fur.lighter(0.2f)}, {1, fur.lighter(-0.2f)}}));

    Shape body = Shape::ellipse({110, 142}, 88, 56);
    p.fill(body, radialGradient({92, 112}, 120,
                                {{0, fur.lighter(0.12f)}, {0.6f, fur}, {1, fur.lighter(-0.3f)}}));
    // A lighter belly, as the face's muzzle is.
    p.fill(Shape::ellipse({110, 176}, 56, 16), fur.lighter(0.15f).withAlpha(0.5f), 10);

    leg(p, 52, 160, fur, 0);
    leg(p, 150, 160, fur, 0);

    // The face sits on the front shoulder, a little above the back.
    Bounds fb = Effects::opaqueBounds(face);
    float fw = fb.x1 - fb.x0, fh = fb.y1 - fb.y0;
    float k = 120 / std::max(fw, fh);
    Affine map = Affine::translate(-(fb.x0 + fb.x1) / 2, -(fb.y0 + fb.y1) / 2)
                     .thenScale(k, k)
                     .thenTranslate(190, 96);
    Compositor(face).draw(img, map);
    return img;
}

}  // namespace baker
