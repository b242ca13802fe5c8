/*
 * Builds the game's small pictures and hands each finished canvas to the catalogue under a fixed
 * name or one taken from a table. IconBaker::bake is the entry point: table rows and plain symbols
 * go from the emoji library through IconPainter::icon, while composed pictures come from the
 * helpers, which each return a canvas of their own and keep no state. Inside a helper the order of
 * steps matters, because later paint covers earlier paint: glow and rays first, then the emoji,
 * and the drop shadow once the whole outline exists.
 */
#include "icon_baker.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "cage_baker.hpp"
#include "compositor.hpp"
#include "effects.hpp"
#include "icon_painter.hpp"
#include "painter.hpp"

namespace baker {

namespace {

// Bear and cage are combined at the cage's own cell size, since stacking needs two pictures of
// equal size, and then shrunk together. The cage goes on second so that it lies in front of the
// bear.
Canvas bearProduct(EmojiLibrary& emoji, int size) {
    Canvas big(CageBaker::kCell, CageBaker::kCell);
    IconPainter::place(big, emoji.get("1f43b", "bear"), {64, 70}, 100);
    Effects::stack(big, CageBaker::stage(CageBaker::kClosed));
    Canvas img(size, size);
    // At size 96 the cell is drawn 96 * 0.94 = 90.24 pixels wide, which leaves nearly 3 pixels
    // free on either side. The 64s below are half of a 128-pixel cell and have to follow kCell if
    // it changes.
    float k = size * 0.94f / CageBaker::kCell;
    Compositor(big).draw(img, Affine::translate(-64, -64).thenScale(k, k).thenTranslate(
                                  size / 2.0f, size / 2.0f - 2));
    IconPainter::shadowed(img);
    return img;
}

// A bold hint arrow pointing down, with a white rim so it reads on any background.
Canvas arrow(Colour top, Colour bottom, Colour rim) {
    Canvas img(96, 128);
    Painter p(img);
    Shape shape =
        Shape::polygon({{30, 10}, {66, 10}, {66, 62}, {88, 62}, {48, 116}, {8, 62}, {30, 62}});
    Shape rounded = shape.grown(-3).grown(3);
    // Painted from the largest outline inwards: white 6 pixels out, the rim colour 2 pixels out,
    // then the body, so 4 pixels of white stay visible. The side points at x 8 and 88 grow to
    // about 2 and 94, so a wider rim needs a wider canvas.
    p.fill(rounded.grown(6), Colour::hex(0xffffff));
    p.fill(rounded.grown(2), rim);
    p.fill(rounded, verticalGradient(10, 116, top, bottom));
    p.fill(Shape::polygon({{36, 16}, {46, 16}, {46, 64}, {36, 64}}).grown(-1).grown(1),
           Colour::hex(0xffffff, 0.35f));
    IconPainter::shadowed(img);
    return img;
}

// The gradient is circular but the ellipse is flat. Sideways it fades to nothing at 50 pixels, but
// straight up the edge comes at 20, where 0.65 * (1 - 20 / 50) = 0.39 alpha is left, so that edge
// depends on the fill's softness.
Canvas groundShadow() {
    Canvas img(128, 64);
    Painter p(img);
    p.fill(Shape::ellipse({64, 32}, 50, 20),
           radialGradient(
               {64, 32}, 50,
               {{0, Colour{0.05f, 0.08f, 0.04f, 0.65f}}, {1, Colour{0.05f, 0.08f, 0.04f, 0.0f}}}),
           14);
    return img;
}

// Both results share size, centre and layering. With the centre at y 124, rays 124 pixels long
// just reach the top edge.
Canvas badge(EmojiLibrary& emoji, bool won) {
    constexpr int kSize = 256;
    Canvas img(kSize, kSize);
    Painter p(img);
    Vec2 c{128, 124};
    if (won) {
        p.fill(Shape::circle(c, 120), radialGradient(c, 120,
                                                     {{0, Colour::hex(0xfff3a0, 0.95f)},
                                                      {0.6f, Colour::hex(0xffc93c, 0.55f)},
                                                      {1, Colour::hex(0xffa000, 0)}}));
        IconPainter::sunburst(p, c, 124, Colour::hex(0xfffbe0, 0.7f), 14);
        IconPainter::place(img, emoji.get("1f3c6", "trophy"), {128, 132}, 150);
        const Emoji& star = emoji.get("2b50", "star");
        IconPainter::place(img, star, {42, 82}, 50, false, -0.3f);
        IconPainter::place(img, star, {214, 82}, 50, false, 0.3f);
        IconPainter::place(img, star, {128, 30}, 56);
        IconPainter::place(img, emoji.get("1f389", "party"), {206, 204}, 60);
    } else {
        p.fill(Shape::circle(c, 120), radialGradient(c, 120,
                                                     {{0, Colour::hex(0xd9e4f5, 0.95f)},
                                                      {0.6f, Colour::hex(0x8fa6c8, 0.5f)},
                                                      {1, Colour::hex(0x6f86a8, 0)}}));
        IconPainter::sunburst(p, c, 124, Colour::hex(0xf0f4ff, 0.45f), 14);
        IconPainter::place(img, emoji.get("1f494", "broken heart"), {120, 120}, 150, false, -0.12f);
        IconPainter::place(img, emoji.get("23f0", "clock"), {200, 194}, 78, false, 0.2f);
    }
    IconPainter::shadowed(img);
    return img;
}

Canvas energyPack(EmojiLibrary& emoji) {
    Canvas img(256, 256);
    Painter p(img);
    Vec2 c{128, 128};
    p.fill(Shape::circle(c, 118), radialGradient(c, 118,
                                                 {{0, Colour::hex(0xfff7b0, 0.95f)},
                                                  {0.55f, Colour::hex(0x7fd3ff, 0.6f)},
                                                  {1, Colour::hex(0x3a8dff, 0)}}));
    IconPainter::sunburst(p, c, 122, Colour::hex(0xffffff, 0.55f), 12, 0.1f);
    const Emoji& bolt = emoji.get("26a1", "energy");
    // The tilted side bolts go first so that the larger upright one overlaps them.
    IconPainter::place(img, bolt, {78, 140}, 110, false, -0.35f);
    IconPainter::place(img, bolt, {178, 140}, 110, false, 0.35f);
    IconPainter::place(img, bolt, {128, 122}, 150);
    const Emoji& sparkle = emoji.get("2728", "sparkles");
    IconPainter::place(img, sparkle, {206, 50}, 52);
    IconPainter::place(img, sparkle, {52, 206}, 40);
    IconPainter::shadowed(img);
    return img;
}

Canvas coinPack(EmojiLibrary& emoji) {
    Canvas img(256, 256);
    Painter p(img);
    Vec2 c{128, 128};
    p.fill(Shape::circle(c, 118), radialGradient(c, 118,
                                                 {{0, Colour::hex(0xfff3b0, 0.95f)},
                                                  {0.55f, Colour::hex(0xffcf4a, 0.6f)},
                                                  {1, Colour::hex(0xff9a00, 0)}}));
    IconPainter::sunburst(p, c, 122, Colour::hex(0xffffff, 0.55f), 12, 0.1f);
    IconPainter::place(img, emoji.get("1f4b0", "money bag"), {140, 110}, 140);
    const Emoji& coin = emoji.get("1fa99", "coin");
    // A little heap of coins in front of the bag.
    const Vec2 heap[] = {{60, 196}, {100, 206}, {140, 212}, {180, 204},
                         {82, 170}, {122, 180}, {204, 176}};
    // Seven coins get tilts from -0.36 to 0.36 in steps of 0.12; the 3 is the middle index and
    // changes with the length of the heap. The cast comes before the subtraction because an
    // unsigned i below 3 would wrap round to a huge number.
    for (std::size_t i = 0; i < std::size(heap); ++i)
        IconPainter::place(img, coin, heap[i], 62, false, (static_cast<float>(i) - 3) * 0.12f);
    IconPainter::place(img, emoji.get("2728", "sparkles"), {206, 50}, 48);
    IconPainter::shadowed(img);
    return img;
}
}  // namespace

void IconBaker::bake(ArtKit& kit) {
    EmojiLibrary& emoji = kit.emoji;
    // Every product whose row in the products table names an emoji; the
    // caught bear's picture is drawn here.
    for (const ProductArt& product : kit.products)
        kit.out.add(product.picture,
                    IconPainter::icon(emoji.get(product.emoji, product.label), 96, 0.78f));
    kit.out.add("product_bear", bearProduct(emoji, 96));

    // Every kind of the mission kinds table.
    for (const MissionArt& mission : kit.missions)
        kit.out.add(mission.picture,
                    IconPainter::icon(emoji.get(mission.emoji, mission.picture), 64, 0.84f));

    kit.out.add("status_won", badge(emoji, true));
    kit.out.add("status_lost", badge(emoji, false));

    kit.out.add("coin", IconPainter::icon(emoji.get("1fa99", "coin"), 96, 0.84f));
    kit.out.add("energy", IconPainter::icon(emoji.get("26a1", "energy"), 96, 0.84f));
    kit.out.add("clock", IconPainter::icon(emoji.get("23f0", "clock"), 96, 0.84f));
    // Over an animal about to starve.
    kit.out.add("alarm", IconPainter::icon(emoji.get("1f6a8", "siren"), 96, 0.84f));
    kit.out.add("shadow", groundShadow());
    kit.out.add("arrow_red",
                arrow(Colour::hex(0xff6b5b), Colour::hex(0xd8231a), Colour::hex(0x7a0d08)));
    kit.out.add("arrow_hint",
                arrow(Colour::hex(0xffe66b), Colour::hex(0xffae00), Colour::hex(0x8a5a00)));
    // The first levels' pointing hand, pointing down at the next step.
    kit.out.add("hint_hand", IconPainter::icon(emoji.get("1f447", "pointing hand"), 96, 0.84f));
    kit.out.add("pack_energy", energyPack(emoji));
    kit.out.add("pack_coin", coinPack(emoji));
}

}  // namespace baker
