#include "backdrop_baker.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "compositor.hpp"
#include "effects.hpp"
#include "icon_painter.hpp"
#include "noise.hpp"
#include "painter.hpp"
#include "shop_backdrop.hpp"

namespace baker {

namespace {
constexpr int kW = 1280, kH = 720;

// The emoji drawn with its own soft shadow at a spot on a big picture.
void prop(Canvas& img, const Emoji& emoji, Vec2 at, float size, bool mirror = false) {
    int box = static_cast<int>(size * 1.4f);
    Canvas t(box, box);
    IconPainter::place(t, emoji, {box / 2.0f, box / 2.0f}, size, mirror);
    Effects::dropShadow(t, size * 0.06f, size * 0.08f, size * 0.07f, 0.35f);
    Compositor(t).draw(img, Affine::translate(at.x - box / 2.0f, at.y - box / 2.0f));
}

void meadow(Canvas& img, std::uint32_t seed, Colour dark, Colour light) {
    Noise noise(seed);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float n = noise.fractal(x * 0.005f, y * 0.007f, 4);
            float blades = noise.value(x * 0.35f, y * 0.12f);
            img.set(x, y, Colour::mix(dark, light, n).lighter(0.06f * blades - 0.03f));
        }
}

void fence(Painter& p, float y, float x0, float x1) {
    const Colour ink = Colour::hex(0x5a3614);
    const Paint wood =
        verticalGradient(y - 40, y + 10, Colour::hex(0xf0c27f), Colour::hex(0xb97a3f));
    for (float rail : {y - 26, y - 10}) {
        Shape r = Shape::roundedRect(x0, rail - 5, x1 - x0, 10, 4);
        p.softShadow(r, {0, 6}, 8, 0.3f);
        p.fillOutlined(r, wood, 2, ink);
    }
    for (float x = x0 + 10; x < x1; x += 46) {
        Shape post =
            Shape::polygon(
                {{x - 7, y + 8}, {x - 7, y - 34}, {x, y - 42}, {x + 7, y - 34}, {x + 7, y + 8}})
                .grown(-1.5f)
                .grown(1.5f);
        p.softShadow(post, {3, 6}, 8, 0.3f);
        p.fillOutlined(post, wood, 2, ink);
    }
}

void cloud(Painter& p, Vec2 c, float s) {
    Shape puff =
        Shape::unite(Shape::unite(Shape::circle(c + Vec2{-40, 8} * s, 30 * s),
                                  Shape::circle(c + Vec2{0, -12} * s, 40 * s)),
                     Shape::unite(Shape::circle(c + Vec2{42, 6} * s, 30 * s),
                                  Shape::roundedRect(c.x - 66 * s, c.y, 132 * s, 36 * s, 18 * s)));
    p.softShadow(puff, {0, 8 * s}, 16 * s, 0.15f);
    p.fill(puff, verticalGradient(c.y - 50 * s, c.y + 36 * s, Colour::hex(0xffffff),
                                  Colour::hex(0xdbeaf7)));
}

Shape hill(float baseY, float amp, float freq, float phase, float bottom) {
    std::vector<Vec2> pts;
    for (int x = -20; x <= kW + 20; x += 20)
        pts.push_back(
            {static_cast<float>(x), baseY - amp * std::sin(x * freq + phase) -
                                        amp * 0.4f * std::sin(x * freq * 2.3f + phase * 1.7f)});
    pts.push_back({kW + 20.0f, bottom});
    pts.push_back({-20, bottom});
    return Shape::polygon(std::move(pts));
}

// The field is baked wider and taller than the 1280 x 720 design screen, so a
// phone of any shape from 4:3 to 21:9 sees ground to its edges; the design
// screen sits in the middle, where the scene's layout expects it.
constexpr int kFieldW = 1680, kFieldH = 960;
constexpr float kOX = (kFieldW - kW) / 2.0f, kOY = (kFieldH - kH) / 2.0f;

Vec2 design(float x, float y) {
    return {x + kOX, y + kOY};
}

// Tufts, clover and little stones scattered over a lawn, so it reads as grass
// and not as a flat colour.
void tufts(Canvas& img, Painter& p, const Shape& area, std::uint32_t seed, int count,
           Colour blade) {
    Dice dice(seed);
    const Bounds b = area.bounds();
    for (int i = 0; i < count; ++i) {
        const Vec2 at{dice.range(b.x0, b.x1), dice.range(b.y0, b.y1)};
        if (area.distance(at) > -6) continue;
        const float h = dice.range(5, 10);
        for (int k = -1; k <= 1; ++k) {
            p.fill(
                Shape::taperedStroke({at, at + Vec2{k * 3.0f + dice.range(-1, 1), -h}}, 1.6f, 0.4f),
                blade, 1);
        }
    }
    (void)img;
}

// What sets one region's field apart: its grass, the edge along the top of
// the field and what grows in the margins (nothing that looks like goods to
// pick up).
enum class Edge { Fence, Hedge, Shore };
struct FieldLook {
    const char* name;
    Colour grassDark, grassLight, paddockDark, paddockLight;
    Edge edge;
    // Emoji code points (and stand-in names) of the margin props, in turn.
    std::vector<std::pair<const char*, const char*>> props;
};

const FieldLook kLooks[] = {
    {"bg_field",
     Colour::hex(0x6cc03f),
     Colour::hex(0x95d957),
     Colour::hex(0x6dbb3c),
     Colour::hex(0x8fd452),
     Edge::Fence,
     {{"1f33b", "sunflower"}, {"1f337", "tulip"}, {"1f33c", "daisy"}, {"1f33f", "herb"}}},
    {"bg_field_orchard",
     Colour::hex(0x83b83c),
     Colour::hex(0xb0d65e),
     Colour::hex(0x79b43a),
     Colour::hex(0x9ccf4e),
     Edge::Hedge,
     {{"1fab5", "log"}, {"1f33c", "daisy"}, {"1f344", "mushroom"}, {"1f33f", "herb"}}},
    {"bg_field_lakeside",
     Colour::hex(0x58b36a),
     Colour::hex(0x86d08a),
     Colour::hex(0x5fb45c),
     Colour::hex(0x84cf6e),
     Edge::Shore,
     {{"1f33e", "reeds"}, {"1f986", "duck"}, {"1faa8", "rock"}, {"1f33f", "herb"}}},
};

// A low clipped hedge along the top, dark rounded bushes side by side.
void hedge(Painter& p, float y, float x0, float x1) {
    Dice dice(3);
    for (float x = x0; x < x1; x += 34) {
        const float r = dice.range(24, 30);
        Shape bush = Shape::circle({x, y - 14 + dice.range(-3, 3)}, r);
        p.softShadow(bush, {0, 7}, 10, 0.3f);
        p.fill(bush, radialGradient({x - 8, y - 26}, r * 1.5f,
                                    {{0, Colour::hex(0x5fa83a)}, {1, Colour::hex(0x2f6e22)}}));
    }
}

// The lake's edge along the top: water, a sandy shore and a rail of posts.
void shore(Painter& p, float y) {
    std::vector<Vec2> line;
    for (int x = -40; x <= kFieldW + 40; x += 20)
        line.push_back({static_cast<float>(x), y - 34 + 8 * std::sin(x * 0.013f)});
    line.push_back({kFieldW + 40.0f, -40});
    line.push_back({-40, -40});
    const Shape water = Shape::polygon(line);
    p.fill(water.grown(14), Colour::hex(0xe9d59a), 6);
    p.fill(water, verticalGradient(0, y, Colour::hex(0x2f8fe0), Colour::hex(0x5fc0f2)));
    Dice dice(17);
    for (int i = 0; i < 46; ++i) {
        const Vec2 at{dice.range(0, kFieldW), dice.range(20, y - 50)};
        p.fill(Shape::capsule(at, at + Vec2{dice.range(18, 40), 0}, 2),
               Colour::hex(0xffffff, 0.35f), 2);
    }
}

Canvas field(EmojiLibrary& emoji, const FieldLook& look) {
    Canvas img(kFieldW, kFieldH);
    meadow(img, 31, look.grassDark, look.grassLight);
    Painter p(img);
    // Mowing stripes over the whole meadow.
    for (int i = -12; i < 36; i += 2) {
        float x = i * 80.0f;
        Shape stripe =
            Shape::polygon({{x, 0}, {x + 80, 0}, {x + 80 - 300, kFieldH}, {x - 300, kFieldH}});
        p.fill(stripe, Colour::hex(0xffffff, 0.035f));
    }
    tufts(img, p, Shape::roundedRect(0, 0, kFieldW, kFieldH, 0), 5, 500,
          Colour::hex(0x4f9a2a, 0.35f));

    // The farm road along the bottom, off both edges: the way to market.
    const float roadY = design(0, 668).y;
    Shape road = Shape::roundedRect(-40, roadY, kFieldW + 80, 64, 20);
    p.fill(road.grown(5), Colour::hex(0x7f9c3e, 0.6f), 6);
    p.fill(road, verticalGradient(roadY, roadY + 64, Colour::hex(0xd9b878), Colour::hex(0xc29a5a)));
    p.fill(road.grown(-10), Colour::hex(0xe8cf92, 0.55f), 8);
    // Wheel ruts.
    for (float rut : {roadY + 20, roadY + 44})
        p.fill(Shape::roundedRect(-40, rut - 3, kFieldW + 80, 6, 3), Colour::hex(0xa57c43, 0.45f),
               3);
    // The sandy path around the paddock and down to the road.
    const Vec2 c = design(640, 367);
    Shape ring = Shape::roundedRect(c.x - 360, c.y - 190, 720, 380, 90);
    Shape path = Shape::unite(
        Shape::subtract(ring.grown(16), ring.grown(-16)),
        Shape::taperedStroke({design(640, 557), design(634, 610), design(648, roadY - kOY + 10)},
                             18, 24));
    p.fill(path.grown(4), Colour::hex(0x8fae4a, 0.6f), 6);
    p.fill(path, Colour::hex(0xe8cf92), 4);
    p.fill(path.grown(-8), Colour::hex(0xf2dca6, 0.7f), 6);
    // Pebbles along the path.
    Dice pebbles(12);
    for (int i = 0; i < 160; ++i) {
        const Vec2 at{pebbles.range(c.x - 380, c.x + 380), pebbles.range(c.y - 210, kFieldH)};
        if (path.distance(at) > -4 && road.distance(at) > -4) continue;
        p.fill(Shape::ellipse(at, pebbles.range(2, 4), pebbles.range(1.5f, 3)),
               Colour::hex(0xb89a66, 0.7f), 1.5f);
    }

    // The paddock where the animals graze and grass is planted: a lush meadow
    // with a worn soil rim, the same size as the old planting patch.
    Shape patch = Shape::roundedRect(c.x - 300, c.y - 150, 600, 300, 60);
    p.fill(patch.grown(10), Colour::hex(0x9b7240, 0.55f), 10);
    p.fill(patch.grown(4), Colour::hex(0x8a6236), 3);
    Noise clover(77);
    p.fill(patch, [&clover, &look](Vec2 q) {
        const float n = clover.fractal(q.x * 0.02f, q.y * 0.02f, 3);
        const float fine = clover.value(q.x * 0.3f, q.y * 0.22f);
        return Colour::mix(look.paddockDark, look.paddockLight, n).lighter(0.03f * fine - 0.015f);
    });
    p.fill(Shape::subtract(patch, patch.grown(-18)), Colour::hex(0x3f7f22, 0.18f), 16);
    tufts(img, p, patch, 8, 160, Colour::hex(0x3e8a22, 0.3f));
    // A few clover flowers in the paddock.
    Dice flowers(21);
    for (int i = 0; i < 26; ++i) {
        const Vec2 at{flowers.range(c.x - 280, c.x + 280), flowers.range(c.y - 130, c.y + 130)};
        p.fill(Shape::circle(at, 3.2f), Colour::hex(0xffffff, 0.85f), 1.5f);
        p.fill(Shape::circle(at, 1.3f), Colour::hex(0xffe27a), 1);
    }

    // The region's edge along the top behind the HUD line; it stops short of
    // the barn, which stands in its own gap, and trees grow in the open
    // stretch between the HUD pills and in the margins a wide screen shows.
    const Emoji& tree = emoji.get("1f333", "tree");
    const Emoji& pine = emoji.get("1f332", "pine");
    const float edgeY = design(0, 118).y;
    if (look.edge == Edge::Shore) shore(p, edgeY);
    const Emoji& tall = look.edge == Edge::Shore ? pine : tree;
    for (float x : {-150.0f, -60.0f, 1340.0f, 1430.0f}) prop(img, tall, design(x, 96), 120);
    // Clear of the pause button in the middle of the HUD line.
    prop(img, tree, design(585, 72), 80);
    prop(img, pine, design(795, 68), 70);
    prop(img, tree, design(868, 74), 78);
    if (look.edge == Edge::Hedge) {
        // Fruit hangs on the orchard's trees.
        const Emoji& apple = emoji.get("1f34e", "apple");
        for (Vec2 at :
             {Vec2{570, 62}, Vec2{600, 84}, Vec2{855, 66}, Vec2{884, 88}, Vec2{-165, 80},
              Vec2{-120, 108}, Vec2{-70, 72}, Vec2{1330, 84}, Vec2{1372, 108}, Vec2{1440, 76}})
            prop(img, apple, design(at.x, at.y), 22);
        hedge(p, edgeY, -10, design(1040, 0).x);
        hedge(p, edgeY, design(1252, 0).x, kFieldW + 10);
    } else {
        fence(p, edgeY, -10, design(1040, 0).x);
        fence(p, edgeY, design(1252, 0).x, kFieldW + 10);
    }
    // Flowers and bushes in the margins, clear of the paddock, the path and the road.
    const Vec2 spots[] = {{60, 210},   {110, 420},  {70, 610},   {220, 620},  {1220, 210},
                          {1170, 430}, {1230, 610}, {1060, 615}, {420, 625},  {860, 625},
                          {210, 170},  {-120, 300}, {-80, 520},  {1360, 300}, {1400, 520},
                          {-140, 780}, {300, 790},  {980, 790},  {1420, 780}, {-60, 200}};
    Dice dice(9);
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        const auto& [code, name] = look.props[i % look.props.size()];
        prop(img, emoji.get(code, name), design(spots[i].x, spots[i].y), dice.range(38, 56),
             i % 2 == 0);
    }
    return img;
}

Canvas menu(EmojiLibrary& emoji, const Canvas& barn) {
    Canvas img(kW, kH);
    Painter p(img);
    p.fill(Shape::roundedRect(0, 0, kW, kH, 0),
           verticalGradient(0, 480, Colour::hex(0x4fb4f5), Colour::hex(0xd8f1ff)));
    Vec2 sun{1090, 120};
    p.fill(Shape::circle(sun, 170),
           radialGradient(sun, 170,
                          {{0, Colour::hex(0xfff7c2, 0.9f)}, {1, Colour::hex(0xfff7c2, 0)}}));
    IconPainter::sunburst(p, sun, 260, Colour::hex(0xffffff, 0.18f), 18);
    p.fill(Shape::circle(sun, 62),
           radialGradient(sun + Vec2{-18, -18}, 80,
                          {{0, Colour::hex(0xfffbe0)}, {1, Colour::hex(0xffcf3a)}}));
    cloud(p, {200, 110}, 1.1f);
    cloud(p, {560, 70}, 0.8f);
    cloud(p, {860, 190}, 0.7f);
    // Hills from far (pale) to near (rich).
    p.fill(hill(420, 40, 0.004f, 1.0f, kH),
           verticalGradient(360, 720, Colour::hex(0x9fd6a0), Colour::hex(0x7cc27e)));
    p.fill(hill(480, 36, 0.006f, 3.0f, kH),
           verticalGradient(420, 720, Colour::hex(0x86cf57), Colour::hex(0x5fae3a)));
    Compositor(barn).draw(
        img, Affine::translate(-128, -232).thenScale(1.05f, 1.05f).thenTranslate(1010, 500));
    const Emoji& tree = emoji.get("1f333", "tree");
    prop(img, tree, {1180, 430}, 150);
    prop(img, tree, {150, 450}, 170);
    prop(img, emoji.get("1f332", "pine"), {290, 470}, 120);
    p.fill(hill(600, 22, 0.005f, 5.0f, kH),
           verticalGradient(560, 720, Colour::hex(0x7fd04a), Colour::hex(0x4f9f2f)));
    fence(p, 640, -10, kW + 10);
    prop(img, emoji.get("1f413", "chicken"), {420, 640}, 90, emoji.packageFound());
    prop(img, emoji.get("1f404", "cow"), {820, 610}, 140, emoji.packageFound());
    prop(img, emoji.get("1f33b", "sunflower"), {80, 660}, 90);
    prop(img, emoji.get("1f337", "tulip"), {1210, 670}, 70);
    prop(img, emoji.get("1f33c", "daisy"), {600, 690}, 50);
    return img;
}

Canvas shop(EmojiLibrary& emoji) {
    Canvas img(kW, kH);
    Painter p(img);
    Vec2 c{640, 380};
    p.fill(Shape::roundedRect(0, 0, kW, kH, 0), radialGradient(c, 820,
                                                               {{0, Colour::hex(0xfff1b8)},
                                                                {0.5f, Colour::hex(0xffc25a)},
                                                                {1, Colour::hex(0xf08a24)}}));
    IconPainter::sunburst(p, c, 900, Colour::hex(0xffffff, 0.22f), 20, 0.05f);
    // Striped awning with a scalloped edge along the top, kept shallow so the
    // page's title stands clear under it.
    constexpr float kStripe = 80;
    constexpr float kScallops = 46;  // the scallops' centres
    for (int i = 0; i < 16; ++i) {
        float x = i * kStripe;
        Shape s = Shape::unite(Shape::roundedRect(x, -10, kStripe, kScallops + 10, 0),
                               Shape::circle({x + kStripe / 2, kScallops}, kStripe / 2));
        Colour col = i % 2 ? Colour::hex(0xffffff) : Colour::hex(0xe8453c);
        p.softShadow(s, {0, 8}, 14, 0.12f);
        p.fill(s, verticalGradient(0, kScallops + kStripe / 2, col, col.lighter(-0.12f)));
    }
    p.fill(Shape::roundedRect(-10, 0, kW + 20, 18, 0), Colour::hex(0x8a2a1a));
    // Wooden counter along the bottom.
    Shape counter = Shape::roundedRect(-20, 600, kW + 40, 140, 0);
    p.softShadow(counter, {0, -6}, 16, 0.3f);
    Noise grain(4);
    p.fill(counter, [&grain](Vec2 q) {
        float g = grain.fractal(q.x * 0.004f, q.y * 0.08f, 3);
        return Colour::mix(Colour::hex(0xc98a4b), Colour::hex(0x8f5526), g);
    });
    p.fill(Shape::roundedRect(-20, 594, kW + 40, 16, 6), Colour::hex(0xe0a968));
    for (const shop_backdrop::Prop& q : shop_backdrop::kProps)
        prop(img, emoji.get(q.code, q.name), {q.x, q.y}, q.size);
    return img;
}
}  // namespace

void BackdropBaker::bake(ArtKit& kit) {
    for (const FieldLook& look : kLooks) kit.out.add(look.name, field(kit.emoji, look));
    // The title screen's barn is the storehouse picture baked just before.
    const Canvas* barn = nullptr;
    for (std::size_t i = 0; i < kit.out.entries().size(); ++i)
        if (kit.out.entries()[i].name == "storehouse") barn = &kit.out.images()[i];
    kit.out.add("bg_menu", menu(kit.emoji, barn ? *barn : Canvas(256, 256)));
    kit.out.add("bg_shop", shop(kit.emoji));
}

}  // namespace baker
