/*
 * Makes a set of small textures and hands each to the kit's output under a fixed name. Some are
 * emoji passed through IconPainter::icon, others are drawn from shapes by the helpers, which each
 * return a finished canvas with a transparent surround. Inside a helper the order of calls is the
 * stacking order: shadow first, then body, then gloss, except where IconPainter::shadowed derives
 * the shadow from the finished drawing at the end.
 */
#include "feedback_baker.hpp"

#include "effects.hpp"
#include "icon_painter.hpp"
#include "painter.hpp"

namespace baker {

namespace {

// A white thought bubble with the grass the animal is thinking of; its tail of
// small puffs runs down to the left, toward the animal's head.
Canvas thoughtBubble(EmojiLibrary& emoji) {
    Canvas img(160, 160);
    Painter p(img);
    const Colour rim = Colour::hex(0x6b8f4e);
    Shape cloud =
        Shape::unite(Shape::unite(Shape::circle({70, 62}, 40), Shape::circle({108, 66}, 34)),
                     Shape::unite(Shape::circle({92, 38}, 30), Shape::circle({54, 84}, 24)));
    // The rectangle covers x 46 to 136 and y 56 to 100, which closes the gaps between the four
    // circles and gives the leaf an even ground.
    cloud = Shape::unite(cloud, Shape::roundedRect(46, 56, 90, 44, 22));
    const Shape puffs = Shape::unite(Shape::circle({40, 122}, 11), Shape::circle({22, 144}, 7));
    // Cloud and puffs cast one shadow as a union, drawn before both, so it cannot fall on top of
    // either.
    p.softShadow(Shape::unite(cloud, puffs), {0, 5}, 8, 0.25f);
    p.fillOutlined(cloud, verticalGradient(10, 110, Colour::hex(0xffffff), Colour::hex(0xe9f3e2)),
                   4, rim);
    p.fillOutlined(puffs, solid(Colour::hex(0xffffff)), 3, rim);
    IconPainter::place(img, emoji.get("1f33f", "herb"), {86, 66}, 64);
    return img;
}

// A gloss bar in white, so one texture takes any colour from its tint.
Canvas tintableFill() {
    Canvas img(256, 32);
    Painter p(img);
    // The radius is half the height of 26, which makes the ends full half circles. A margin of 3
    // px remains on each side of the 256 by 32 canvas.
    Shape bar = Shape::roundedRect(3, 3, 250, 26, 13);
    p.fill(bar, verticalGradient(3, 29, Colour::hex(0xffffff), Colour::hex(0xb8b8b8)));
    p.fill(Shape::roundedRect(12, 7, 232, 7, 4), Colour::hex(0xffffff, 0.6f), 2);
    return img;
}

Canvas star(bool lit) {
    Canvas img(128, 128);
    Painter p(img);
    const Shape s = IconPainter::star({64, 68}, 56, 25).grown(-4).grown(4);
    if (lit) {
        // The layers go from largest to smallest, and each leaves a rim of the one below: growths
        // of 5 and 2 show 3 px of white around 2 px of brown. The unlit star uses the same
        // growths, so both states have the same outline and can be swapped in place.
        p.fill(s.grown(5), Colour::hex(0xffffff));
        p.fill(s.grown(2), Colour::hex(0xb86b00));
        p.fill(s, radialGradient({54, 50}, 70,
                                 {{0, Colour::hex(0xfff6a8)},
                                  {0.5f, Colour::hex(0xffd23a)},
                                  {1, Colour::hex(0xf29a00)}}));
        p.fill(IconPainter::star({58, 56}, 26, 11), Colour::hex(0xffffff, 0.35f), 4);
    } else {
        p.fill(s.grown(5), Colour::hex(0xffffff, 0.7f));
        p.fill(s.grown(2), Colour::hex(0x6e6258));
        p.fill(s, verticalGradient(14, 120, Colour::hex(0xc9c0b6), Colour::hex(0x9b9086)));
    }
    // Has to come last, because the shadow is made from what is already on the canvas.
    IconPainter::shadowed(img, 0.7f);
    return img;
}

// A ribbon banner with folded tails, the result panel's headline.
Canvas ribbon(Colour light, Colour dark, Colour rim) {
    Canvas img(768, 176);
    Painter p(img);
    // The point at (46, 110) lies halfway down the outer edge and cuts a notch 38 px deep. The
    // right tail mirrors each x as 768 - x, so 46 becomes 722; move both together.
    const Shape tailL = Shape::polygon({{8, 70}, {130, 70}, {130, 150}, {8, 150}, {46, 110}});
    const Shape tailR = Shape::polygon({{760, 70}, {638, 70}, {638, 150}, {760, 150}, {722, 110}});
    // These triangles start at y 132, just inside the body's lower edge at 134, so the body drawn
    // later hides the seam. The tails reach 30 px under the body in the same way.
    const Shape fold = Shape::unite(Shape::polygon({{110, 132}, {150, 132}, {150, 160}}),
                                    Shape::polygon({{658, 132}, {618, 132}, {618, 160}}));
    const Shape body = Shape::roundedRect(100, 18, 568, 116, 18);
    p.softShadow(Shape::unite(body, Shape::unite(tailL, tailR)), {0, 8}, 12, 0.3f);
    for (const Shape& tail : {tailL, tailR})
        p.fillOutlined(tail, verticalGradient(70, 150, dark, dark.lighter(-0.2f)), 4, rim);
    p.fill(fold, rim);
    p.fillOutlined(body, verticalGradient(18, 134, light, dark), 5, rim);
    p.fill(Shape::roundedRect(122, 28, 524, 30, 14), Colour::hex(0xffffff, 0.3f), 3);
    p.stroke(body.grown(-12), 3, Colour::hex(0xffffff, 0.35f));
    return img;
}

Canvas cloudShadow() {
    Canvas img(256, 128);
    Painter p(img);
    const Shape blob = Shape::unite(
        Shape::unite(Shape::ellipse({90, 70}, 70, 38), Shape::ellipse({160, 60}, 76, 42)),
        Shape::ellipse({128, 84}, 96, 30));
    // One fill of the united blob keeps the opacity even where the ellipses overlap; three
    // separate fills would darken there.
    p.fill(blob, Colour{0.05f, 0.12f, 0.1f, 0.16f}, 26);
    return img;
}

}  // namespace

void FeedbackBaker::bake(ArtKit& kit) {
    EmojiLibrary& emoji = kit.emoji;
    kit.out.add("bubble_grass", thoughtBubble(emoji));
    kit.out.add("ghost", IconPainter::icon(emoji.get("1f47b", "ghost"), 96, 0.8f));
    kit.out.add("bar_fill_white", tintableFill());
    kit.out.add("tick", IconPainter::icon(emoji.get("2705", "check mark"), 64, 0.9f));
    kit.out.add("star_on", star(true));
    kit.out.add("star_off", star(false));
    kit.out.add("ribbon_won",
                ribbon(Colour::hex(0x9be35c), Colour::hex(0x3ea02c), Colour::hex(0x1d5e17)));
    kit.out.add("ribbon_lost",
                ribbon(Colour::hex(0xff8a70), Colour::hex(0xc9382a), Colour::hex(0x6a1010)));
    kit.out.add("time_gold", IconPainter::icon(emoji.get("1f947", "gold medal"), 96, 0.86f));
    kit.out.add("time_limit", IconPainter::icon(emoji.get("231b", "hourglass"), 96, 0.86f));
    kit.out.add("bird", IconPainter::icon(emoji.get("1f426", "bird"), 96, 0.86f));
    kit.out.add("cloud_shadow", cloudShadow());
    kit.out.add("sway_tulip", IconPainter::icon(emoji.get("1f337", "tulip"), 64, 0.9f));
    kit.out.add("sway_daisy", IconPainter::icon(emoji.get("1f33c", "daisy"), 64, 0.9f));
}

}  // namespace baker
