/*
 * Draws the HUD and menu images, each on its own canvas, and adds them to the kit by name. Within
 * an image the layers go from back to front, so the order of the fill and stroke calls matters.
 * Coordinates are pixels with y pointing down.
 */
#include "panel_baker.hpp"

#include <cmath>

#include "button_style.hpp"
#include "effects.hpp"
#include "noise.hpp"
#include "painter.hpp"

namespace baker {

namespace {
// Cream card in a wooden frame; corners stay inside a 64 px margin for 9-slicing.
Canvas panel() {
    Canvas img(512, 384);
    Painter p(img);
    Shape outer = Shape::roundedRect(8, 6, 496, 366, 44);
    // The shadow ends 9.5 px below the frame, 6 from the offset and 3.5 from the blur, which fits
    // the 12 px left under it.
    p.softShadow(outer, {0, 6}, 14, 0.45f);
    p.fill(outer.grown(2), Colour::hex(0x4a2a12));
    Noise grain(11);
    p.fill(outer, [&grain](Vec2 q) {
        // Noise runs twelve times faster down than across, so features are about 100 px long and 8
        // px high and read as horizontal grain.
        float g = grain.fractal(q.x * 0.01f, q.y * 0.12f, 3);
        Colour wood = Colour::mix(Colour::hex(0xc47e3e), Colour::hex(0x9c5a25), g);
        return wood.lighter(q.y < 60 ? 0.08f : 0.0f);
    });
    // Bevel: light top edge, darker bottom edge of the frame.
    p.stroke(Shape::roundedRect(12, 10, 488, 358, 40), 3, Colour::hex(0xffd9a0, 0.45f));
    Shape inner = Shape::roundedRect(28, 26, 456, 326, 28);
    p.fill(inner.grown(3), Colour::hex(0x6b3d17));
    p.fill(inner, verticalGradient(26, 352, Colour::hex(0xfffbea), Colour::hex(0xfbe9c2)));
    // Inner shadow under the top of the frame.
    p.fill(Shape::subtract(inner, inner.transformed(Affine::translate(0, 8))),
           Colour::hex(0x8a5a2b, 0.25f), 6);
    // Rivets in the corners.
    for (Vec2 c : {Vec2{30, 26}, Vec2{482, 26}, Vec2{30, 352}, Vec2{482, 352}}) {
        p.fill(Shape::circle(c, 7.5f), Colour::hex(0x5a3212));
        // The gradient centre sits up and to the left of the rivet, so the light seems to come
        // from there.
        p.fill(Shape::circle(c, 6),
               radialGradient(c + Vec2{-2, -2}, 8,
                              {{0, Colour::hex(0xfff1b8)}, {1, Colour::hex(0xd69a2c)}}));
    }
    return img;
}

Canvas panelDark() {
    Canvas img(512, 384);
    Painter p(img);
    Shape box = Shape::roundedRect(4, 4, 504, 376, 40);
    p.fill(box,
           verticalGradient(4, 380, Colour::hex(0x1c2433, 0.78f), Colour::hex(0x0d121c, 0.82f)));
    // The band runs from 1.5 to 4.5 px inside the edge, so the outline of the box does not grow.
    p.stroke(box.grown(-3), 3, Colour::hex(0xffffff, 0.18f));
    return img;
}

Canvas hudPill() {
    Canvas img(256, 64);
    Painter p(img);
    Shape pill = Shape::roundedRect(4, 5, 248, 52, 26);
    p.softShadow(pill, {0, 3}, 6, 0.35f);
    p.fill(pill.grown(2.5f), Colour::hex(0xffffff, 0.9f));
    p.fill(pill,
           verticalGradient(5, 57, Colour::hex(0x5b4a3a, 0.88f), Colour::hex(0x3b2c20, 0.9f)));
    // The plain rectangle cuts the gloss off at y 30, just above the middle of the pill.
    p.fill(Shape::intersect(pill.grown(-4), Shape::roundedRect(0, 0, 256, 30, 0)),
           verticalGradient(8, 30, Colour::hex(0xffffff, 0.22f), Colour::hex(0xffffff, 0.02f)), 2);
    return img;
}

Canvas barBack() {
    Canvas img(256, 32);
    Painter p(img);
    Shape bar = Shape::roundedRect(2, 2, 252, 28, 14);
    p.fill(bar, Colour::hex(0x2b1d12, 0.85f));
    p.fill(Shape::subtract(bar.grown(-2), bar.grown(-2).transformed(Affine::translate(0, 4))),
           Colour::hex(0x000000, 0.35f), 3);
    p.stroke(bar.grown(-1), 2, Colour::hex(0xffffff, 0.5f));
    return img;
}

// The shape sits 2 px further in than barBack on every side, exactly the width of its light rim,
// so the rim stays visible when both are drawn at the same size.
Canvas barFill(const ButtonColours& c) {
    Canvas img(256, 32);
    Painter p(img);
    Shape bar = Shape::roundedRect(4, 4, 248, 24, 12);
    p.fill(bar, verticalGradient(4, 28, c.light, c.dark));
    p.fill(Shape::roundedRect(12, 7, 232, 7, 4), Colour::hex(0xffffff, 0.45f), 2);
    return img;
}

Canvas slot() {
    Canvas img(48, 48);
    Painter p(img);
    Shape sq = Shape::roundedRect(2, 2, 44, 44, 10);
    p.fill(sq, Colour::hex(0x8a5a2b));
    // Darker at the top than at the bottom, which together with the crescent below makes the slot
    // look sunken.
    p.fill(sq.grown(-2), verticalGradient(4, 44, Colour::hex(0xe8d2a8), Colour::hex(0xfff3d8)));
    p.fill(Shape::subtract(sq.grown(-2), sq.grown(-2).transformed(Affine::translate(0, 4))),
           Colour::hex(0x6b3d17, 0.35f), 3);
    return img;
}

Canvas white() {
    Canvas img(8, 8);
    img.clear(Colour::hex(0xffffff));
    return img;
}
}  // namespace

void PanelBaker::bake(ArtKit& kit) {
    kit.out.add("panel", panel());
    kit.out.add("panel_dark", panelDark());
    kit.out.add("hud_pill", hudPill());
    kit.out.add("bar_back", barBack());
    kit.out.add("bar_fill_green", barFill(ButtonColours::green()));
    kit.out.add("bar_fill_blue", barFill(ButtonColours::blue()));
    kit.out.add("bar_fill_red", barFill(ButtonColours::red()));
    kit.out.add("slot", slot());
    kit.out.add("white", white());
}

}  // namespace baker
