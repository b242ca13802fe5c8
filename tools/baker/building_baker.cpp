/*
 * Paints the field buildings and the two truck pictures and adds each to the kit's catalogue under
 * its texture name. The painters share one path: start from a transparent canvas, lay a blurred
 * ground shadow, build the picture from back to front, and finish with IconPainter::shadowed over
 * the whole image. Order inside a painter matters, because a later fill covers an earlier one and
 * hides joins and loose ends. The pictures share only the ink colour and the kit's emoji library,
 * while the factory kinds come from the kit's table.
 */
#include "building_baker.hpp"

#include <cmath>
#include <tuple>
#include <vector>

#include "effects.hpp"
#include "icon_painter.hpp"
#include "noise.hpp"
#include "painter.hpp"

namespace baker {

namespace {
// Outlines are often made by filling a slightly grown copy of a shape with this ink first, then
// the shape itself on top, which leaves a rim 2 to 3 pixels wide.
const Colour kInk = Colour::hex(0x3a2414);

Canvas well(EmojiLibrary& emoji) {
    Canvas img(192, 192);
    Painter p(img);
    // Ground shadow and stone drum.
    p.fill(Shape::ellipse({96, 172}, 76, 14), Colour::hex(0x1e3a10, 0.35f), 10);
    // The ellipse gives the drum a curved foot: the rectangle ends at y 170 and the ellipse
    // reaches 180.
    Shape drum =
        Shape::unite(Shape::roundedRect(36, 112, 120, 58, 8), Shape::ellipse({96, 168}, 60, 12));
    p.fill(drum.grown(2.5f), kInk);
    Noise stones(3);
    p.fill(drum, [&stones](Vec2 q) {
        // Staggered stone courses with mortar lines.
        int row = static_cast<int>((q.y - 112) / 14);
        // Odd rows shift by half a 24-pixel stone so the joints don't line up. At (50, 130) the
        // row is 1 and the offset 12, so fx is 62 mod 24 = 14 and fy is 18 mod 14 = 4: both are
        // past the 2-pixel mortar, so this is stone.
        float off = (row % 2) ? 12.0f : 0.0f;
        float fx = std::fmod(q.x + off, 24.0f), fy = std::fmod(q.y - 112, 14.0f);
        bool mortar = fx < 2 || fy < 2;
        // Hashing the stone's column and row, not the pixel, gives a whole stone one shade. The
        // column must use the same offset as fx, or the shade would change in the middle of a
        // stone.
        float shade = stones.hash(static_cast<int>((q.x + off) / 24), row);
        Colour stone = Colour::mix(Colour::hex(0xa9a39a), Colour::hex(0xd6d0c4), shade);
        // Runs from 0 at the middle to 1 at the drum's edge, 60 pixels away; squared, it keeps the
        // centre flat and darkens the edge by 30%.
        float side = std::abs(q.x - 96) / 60;  // rounder look: darker at the sides
        stone = stone.lighter(-0.3f * side * side);
        return mortar ? Colour::hex(0x6f675e) : stone;
    });
    // Rim and dark water.
    p.fill(Shape::ellipse({96, 112}, 64, 16).grown(2.5f), kInk);
    p.fill(Shape::ellipse({96, 112}, 64, 16),
           verticalGradient(96, 128, Colour::hex(0xe4ded2), Colour::hex(0xa59e92)));
    p.fill(Shape::ellipse({96, 113}, 50, 10),
           verticalGradient(103, 123, Colour::hex(0x0f3f6b), Colour::hex(0x2f86c9)));
    // Posts, crossbar and roof.
    const Paint wood = verticalGradient(20, 120, Colour::hex(0xb97a3f), Colour::hex(0x8a5326));
    for (float x : {40.0f, 144.0f})
        p.fillOutlined(Shape::roundedRect(x, 40, 9, 80, 3), wood, 2, kInk);
    // Spans both posts exactly: 40 + 113 = 153, the right side of the post at 144 that is 9 wide.
    p.fillOutlined(Shape::roundedRect(40, 52, 113, 7, 3), wood, 2, kInk);
    Shape roof = Shape::polygon({{96, 6}, {176, 48}, {16, 48}}).grown(-3).grown(3);
    p.fill(roof.grown(2.5f), kInk);
    p.fill(roof, verticalGradient(6, 48, Colour::hex(0xff7a5c), Colour::hex(0xc9412b)));
    // Tile lines follow the roof's slope, which widens from 0 to 80 either side over 42 pixels.
    // For i = 2, y is 27 and half is 40, so the line runs from x 60 to 132 after the 4-pixel inset
    // at each end.
    for (int i = 1; i < 4; ++i) {
        float y = 6 + 42.0f * i / 4;
        float half = 80.0f * (y - 6) / 42;
        p.fill(Shape::capsule({96 - half + 4, y}, {96 + half - 4, y}, 1.0f),
               Colour::hex(0x8f2a1a, 0.6f));
    }
    p.fill(Shape::roundedRect(12, 44, 168, 8, 4).grown(2), kInk);
    p.fill(Shape::roundedRect(12, 44, 168, 8, 4), Colour::hex(0x8a5326));
    // Rope and bucket.
    p.fill(Shape::capsule({96, 56}, {96, 82}, 1.6f), Colour::hex(0xe0c48a));
    IconPainter::place(img, emoji.get("1faa3", "bucket"), {96, 96}, 36);
    IconPainter::shadowed(img, 0.6f);
    return img;
}

Canvas storehouse() {
    Canvas img(256, 256);
    Painter p(img);
    p.fill(Shape::ellipse({128, 232}, 118, 18), Colour::hex(0x1e3a10, 0.35f), 12);
    // Barn body with a gambrel roof.
    std::vector<Vec2> outline = {{28, 232}, {28, 112},  {58, 62},  {128, 30},
                                 {198, 62}, {228, 112}, {228, 232}};
    Shape body = Shape::polygon(outline);
    p.fill(body.grown(3), kInk);
    p.fill(body, [](Vec2 q) {
        // A seam 1.6 pixels wide, 18% darker, falls at every multiple of 16 in x.
        float plank = std::fmod(q.x, 16.0f) < 1.6f ? -0.18f : 0.0f;
        // Colour::mix does not clamp, so the divisor has to cover the barn's height: at the foot,
        // y 232, the share is 202 / 210 = 0.96.
        return Colour::mix(Colour::hex(0xe8503a), Colour::hex(0xa82a1e), (q.y - 30) / 210)
            .lighter(plank);
    });
    // Roof cap.
    Shape roof =
        Shape::taperedStroke({{18, 118}, {56, 58}, {128, 24}, {200, 58}, {238, 118}}, 9, 9);
    // The cap's ends lie at x 18 and 238, ten pixels outside the walls at 28 and 228, so the eaves
    // overhang.
    p.fill(roof.grown(2.5f), kInk);
    p.fill(roof, verticalGradient(14, 128, Colour::hex(0x6b6f7a), Colour::hex(0x3d414b)));
    // White trim and the big doors.
    Colour trim = Colour::hex(0xfff7ea);
    Shape door = Shape::roundedRect(74, 140, 108, 92, 4);
    p.fill(door.grown(6), trim);
    p.fill(door.grown(8).grown(-2).grown(2), trim);
    p.fill(door, verticalGradient(140, 232, Colour::hex(0xc23a28), Colour::hex(0x8c2418)));
    // The braces start 6 pixels inside the door's corners, and the upright at x 128 splits it into
    // two leaves.
    p.fill(Shape::capsule({80, 146}, {176, 226}, 4.5f), trim);
    p.fill(Shape::capsule({176, 146}, {80, 226}, 4.5f), trim);
    p.fill(Shape::capsule({128, 142}, {128, 230}, 2.5f), trim);
    // Hay loft window.
    Shape loft = Shape::roundedRect(104, 74, 48, 40, 4);
    p.fill(loft.grown(5), trim);
    p.fill(loft, Colour::hex(0x3a1f10));
    // The hay reaches y 119, past the window's foot at 114 and down to the edge of its 5-pixel
    // trim, so it seems to spill over the sill.
    p.fill(Shape::ellipse({128, 110}, 22, 9), Colour::hex(0xf2c94c));
    for (float x : {112.0f, 122.0f, 134.0f, 144.0f})
        p.fill(Shape::capsule({x, 106}, {x + 4, 96}, 1.3f), Colour::hex(0xe0a82e));
    // Painted after the hay so that the bar stands in front of it.
    p.fill(Shape::capsule({128, 74}, {128, 114}, 2.5f), trim);
    IconPainter::shadowed(img, 0.6f);
    return img;
}

// The building is one emoji; only the sign differs between kinds, showing the emoji given by
// codePoint.
Canvas factory(EmojiLibrary& emoji, const std::string& codePoint, const std::string& label) {
    Canvas img(256, 256);
    Painter p(img);
    p.fill(Shape::ellipse({124, 228}, 112, 16), Colour::hex(0x1e3a10, 0.35f), 12);
    IconPainter::place(img, emoji.get("1f3ed", "factory"), {120, 140}, 200);
    // A sign board showing what the factory makes.
    Vec2 c{190, 84};
    p.fill(Shape::circle(c, 48), Colour::hex(0x5a3212));
    p.fill(Shape::circle(c, 45),
           radialGradient(c + Vec2{-10, -14}, 60,
                          {{0, Colour::hex(0xffffff)}, {1, Colour::hex(0xffe9b0)}}));
    p.stroke(Shape::circle(c, 40), 3, Colour::hex(0xf2a93b));
    IconPainter::place(img, emoji.get(codePoint, label), c, 62);
    IconPainter::shadowed(img, 0.6f);
    return img;
}

// A village bakery: a cream cottage with a tiled roof, a smoking chimney
// and a striped awning over a shop window of loaves, and the round sign of
// what it bakes.
Canvas bakery(EmojiLibrary& emoji, const std::string& codePoint, const std::string& label) {
    Canvas img(256, 256);
    Painter p(img);
    p.fill(Shape::ellipse({124, 230}, 112, 16), Colour::hex(0x1e3a10, 0.35f), 12);
    // Chimney and a puff of smoke.
    Shape chimney = Shape::roundedRect(160, 40, 26, 56, 3);
    // The chimney's foot at y 96 lies below the roof's slope here, so the roof, filled later,
    // hides it.
    p.fill(chimney.grown(3), kInk);
    p.fill(chimney, verticalGradient(40, 96, Colour::hex(0xc0623f), Colour::hex(0x8a3f26)));
    // Only the first entry names std::tuple: the list's type is deduced from it, and the bare
    // braces after it convert to that type.
    for (auto [x, y, r] :
         {std::tuple{176.0f, 26.0f, 11.0f}, {190.0f, 14.0f, 8.0f}, {166.0f, 12.0f, 6.0f}})
        p.fill(Shape::circle({x, y}, r), Colour::hex(0xf4f1ec, 0.85f), 2);
    // Walls.
    Shape wall = Shape::roundedRect(36, 108, 176, 120, 6);
    p.fill(wall.grown(3), kInk);
    p.fill(wall, verticalGradient(108, 228, Colour::hex(0xfff1d6), Colour::hex(0xf0d6a8)));
    // Roof.
    Shape roof = Shape::polygon({{20, 116}, {124, 44}, {228, 116}});
    // Painted after the walls, whose top edge at y 108 it covers, since the roof comes down to
    // 116.
    p.fill(roof.grown(3), kInk);
    p.fill(roof, [](Vec2 q) {
        const float row = std::fmod(q.y, 14.0f) < 2.0f ? -0.2f : 0.0f;
        return Colour::mix(Colour::hex(0xd9603b), Colour::hex(0xa63d22), (q.y - 44) / 72)
            .lighter(row);
    });
    // Door.
    Shape door = Shape::roundedRect(150, 160, 40, 68, 6);
    p.fill(door.grown(3), kInk);
    p.fill(door, verticalGradient(160, 228, Colour::hex(0x9b5a2c), Colour::hex(0x6e3c1a)));
    p.fill(Shape::circle({182, 196}, 3.5f), Colour::hex(0xf2c94c));
    // Shop window with loaves, under a red and white awning.
    Shape window = Shape::roundedRect(52, 156, 84, 56, 4);
    p.fill(window.grown(4), Colour::hex(0xfff7ea));
    p.fill(window, Colour::hex(0x5b3a22));
    for (float x : {70.0f, 94.0f, 118.0f})
        p.fill(Shape::ellipse({x, 200}, 11, 7), Colour::hex(0xe0a24a));
    // Six stripes of 17 pixels make 102, the width of the outline stroked below; change the count
    // or the width and that rectangle must follow.
    for (int i = 0; i < 6; ++i) {
        const float x = 44 + static_cast<float>(i) * 17;
        p.fill(Shape::roundedRect(x, 132, 17, 24, 3),
               Colour::hex(i % 2 == 0 ? 0xd8343a : 0xfff7ea));
    }
    p.stroke(Shape::roundedRect(44, 132, 102, 24, 3), 2.5f, kInk);
    // The sign of what it makes.
    Vec2 c{200, 84};
    p.fill(Shape::circle(c, 40), Colour::hex(0x5a3212));
    p.fill(Shape::circle(c, 37),
           radialGradient(c + Vec2{-8, -12}, 50,
                          {{0, Colour::hex(0xffffff)}, {1, Colour::hex(0xffe9b0)}}));
    p.stroke(Shape::circle(c, 33), 3, Colour::hex(0xf2a93b));
    IconPainter::place(img, emoji.get(codePoint, label), c, 52);
    IconPainter::shadowed(img, 0.6f);
    return img;
}

// Sizes are shares of the canvas, so one recipe serves both trucks: at 256 x 192 the emoji is
// placed at (128, 96) with size 204.8. It is mirrored only when packageFound() is true.
Canvas truck(EmojiLibrary& emoji, int w, int h) {
    Canvas img(w, h);
    Painter p(img);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.fill(Shape::ellipse({fw / 2, fh * 0.86f}, fw * 0.42f, fh * 0.07f),
           Colour::hex(0x1e3a10, 0.4f), fh * 0.06f);
    // The emoji drives left; mirror it so the truck heads right, like the animals.
    IconPainter::place(img, emoji.get("1f69a", "truck"), {fw / 2, fh * 0.5f}, fw * 0.8f,
                       emoji.packageFound());
    IconPainter::shadowed(img, 0.5f);
    return img;
}
}  // namespace

void BuildingBaker::bake(ArtKit& kit) {
    kit.out.add("well", well(kit.emoji));
    kit.out.add("storehouse", storehouse());
    // One building a factory kind; the sign shows what it makes.
    for (const FactoryArt& kind : kit.factories) {
        // Drops the 8 characters of "factory_", so "factory_bread" gives "bread"; a name without
        // the prefix is used whole.
        const std::string label =
            kind.picture.starts_with("factory_") ? kind.picture.substr(8) : kind.picture;
        // Any look other than exactly "cottage" falls back to the factory. The picture name
        // becomes the PNG's name, so two kinds must not share one.
        kit.out.add(kind.picture, kind.look == "cottage" ? bakery(kit.emoji, kind.sign, label)
                                                         : factory(kit.emoji, kind.sign, label));
    }
    kit.out.add("truck", truck(kit.emoji, 256, 192));
    kit.out.add("map_truck", truck(kit.emoji, 96, 64));
}

}  // namespace baker
