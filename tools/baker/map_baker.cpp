#include "map_baker.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "button_style.hpp"
#include "effects.hpp"
#include "icon_painter.hpp"
#include "noise.hpp"
#include "painter.hpp"

namespace baker {

namespace {
constexpr int kW = 1280, kH = 720;

// World units to the map picture's pixels: the picture spans the 17.78 x 10
// units of the design screen, centred.
constexpr float kPixelsPerUnit = kW / 17.78f;
Vec2 toPicture(Vec2 world) {
    return {kW / 2 + world.x * kPixelsPerUnit, kH / 2 - world.y * kPixelsPerUnit};
}

// Centre line of the road across the map: in from the bottom left edge,
// through every marker of a page in level order, out at the top right (on to
// the next page).
std::vector<Vec2> roadLine(const std::vector<Vec2>& markers) {
    std::vector<Vec2> knots = {{-20, 670}};
    for (Vec2 m : markers) knots.push_back(toPicture(m));
    knots.push_back({kW + 20, 80});
    // Catmull-Rom through the knots for a smooth winding band.
    std::vector<Vec2> pts;
    for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
        Vec2 p0 = knots[i == 0 ? 0 : i - 1], p1 = knots[i], p2 = knots[i + 1];
        Vec2 p3 = knots[i + 2 < knots.size() ? i + 2 : i + 1];
        for (int s = 0; s < 16; ++s) {
            float t = s / 16.0f, t2 = t * t, t3 = t2 * t;
            auto f = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                               (-a + 3 * b - 3 * c + d) * t3);
            };
            pts.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    pts.push_back(knots.back());
    return pts;
}

Canvas road(const std::vector<Vec2>& markers) {
    Canvas img(kW, kH);
    Painter p(img);
    std::vector<Vec2> line = roadLine(markers);
    Shape band = Shape::taperedStroke(line, 24, 24);
    p.softShadow(band, {0, 5}, 12, 0.35f);
    p.fill(band.grown(5), Colour::hex(0x7a5a2e));
    p.fill(band, Colour::hex(0xe9c98a));
    p.fill(band.grown(-14), Colour::hex(0xf6deaa));
    // Dashes along the middle.
    float run = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        float len = (line[i] - line[i - 1]).length();
        if (static_cast<int>(run / 26) % 2 == 0)
            p.fill(Shape::capsule(line[i - 1], line[i], 2.6f), Colour::hex(0xffffff, 0.85f));
        run += len;
    }
    return img;
}

Canvas marker(EmojiLibrary& emoji, bool open) {
    Canvas img(96, 96);
    Painter p(img);
    ButtonStyle::paint(p, Shape::circle({48, 50}, 36),
                       open ? ButtonColours::orange() : ButtonColours::grey(), 6);
    // The ring sits 3 px above the disc's centre and is fainter on a locked marker.
    p.stroke(Shape::circle({48, 47}, 31), 3, Colour::hex(0xffffff, open ? 0.85f : 0.5f));
    // An open marker carries only its number; a won one gets its own stars
    // under it on the map.
    if (!open) {
        IconPainter::place(img, emoji.get("1f512", "lock"), {48, 46}, 42, false, 0.0f,
                           DrawStyle{1.0f, {1, 1, 1, 1}, 0.5f});
    }
    return img;
}

Canvas meadowLand(EmojiLibrary& emoji) {
    Canvas img(kW, kH);
    Noise noise(21);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float n = noise.fractal(x * 0.006f, y * 0.006f, 4);
            Colour c = Colour::mix(Colour::hex(0x7fcf4f), Colour::hex(0xa8e26a), n);
            img.set(x, y, c.lighter(-0.08f * noise.value(x * 0.08f, y * 0.08f)));
        }
    Painter p(img);
    // Patchwork of fields.
    Dice dice(5);
    const Colour crops[] = {Colour::hex(0xf3d36b), Colour::hex(0xc9e87a), Colour::hex(0xb98a55),
                            Colour::hex(0x9ed85c), Colour::hex(0xf6e08e)};
    const Vec2 spots[] = {{180, 180},  {330, 110}, {250, 360}, {700, 140}, {860, 240}, {1180, 300},
                          {1160, 560}, {900, 620}, {700, 560}, {140, 470}, {420, 250}, {560, 660}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        Vec2 c = spots[i];
        float w = dice.range(110, 170), h = dice.range(70, 110);
        float turn = dice.range(-0.35f, 0.35f);
        Shape field = Shape::roundedRect(-w / 2, -h / 2, w, h, 12)
                          .transformed(Affine::rotate(turn).thenTranslate(c.x, c.y));
        Colour crop = crops[i % std::size(crops)];
        p.fill(field.grown(4), Colour::hex(0x5f9c36, 0.6f), 3);
        p.fill(field, [crop, c, turn](Vec2 q) {
            // Furrows run along the field.
            Vec2 d = q - c;
            float along = -std::sin(turn) * d.x + std::cos(turn) * d.y;
            float stripe = std::fmod(std::abs(along), 12.0f) < 4 ? -0.1f : 0.0f;
            return crop.lighter(stripe);
        });
    }
    // A river from the top down to a lake at the right.
    std::vector<Vec2> river = {{330, -20}, {360, 80},  {300, 200}, {360, 300},
                               {640, 250}, {800, 170}, {960, 120}, {1300, 200}};
    Shape water = Shape::taperedStroke(river, 14, 24);
    p.fill(water.grown(6), Colour::hex(0xd8e8a0));
    p.fill(water, verticalGradient(0, 300, Colour::hex(0x4fb3f0), Colour::hex(0x2f8fe0)));
    p.fill(water.grown(-8), Colour::hex(0x8fd3ff, 0.5f), 4);
    Shape pond = Shape::ellipse({1190, 470}, 64, 34);
    p.fill(pond.grown(6), Colour::hex(0xd8e8a0));
    p.fill(pond, radialGradient({1175, 458}, 76,
                                {{0, Colour::hex(0x8fd8ff)}, {1, Colour::hex(0x2f8fe0)}}));
    // Trees and farmhouses dotted around, away from the road's band.
    const Emoji& tree = emoji.get("1f333", "tree");
    const Emoji& pine = emoji.get("1f332", "pine");
    const Emoji& house = emoji.get("1f3e1", "house");
    const Vec2 trees[] = {{60, 80},   {110, 300},  {470, 90},   {600, 60},  {640, 470}, {820, 560},
                          {980, 220}, {1240, 560}, {1240, 660}, {380, 470}, {60, 400},  {1010, 650},
                          {240, 260}, {760, 300},  {1150, 230}, {540, 180}};
    for (std::size_t i = 0; i < std::size(trees); ++i) {
        Canvas t(96, 96);
        IconPainter::place(t, i % 3 ? tree : pine, {48, 48}, dice.range(54, 72));
        Effects::dropShadow(t, 6, 8, 6, 0.35f);
        Compositor(t).draw(img, Affine::translate(trees[i].x - 48, trees[i].y - 48));
    }
    for (Vec2 h : {Vec2{200, 90}, Vec2{1000, 560}, Vec2{820, 80}}) {
        Canvas t(112, 112);
        IconPainter::place(t, house, {56, 56}, 84);
        Effects::dropShadow(t, 6, 8, 6, 0.35f);
        Compositor(t).draw(img, Affine::translate(h.x - 56, h.y - 56));
    }
    return img;
}

// A tree drawn small with its shadow, the way the map shows every prop.
void mapProp(Canvas& img, const Emoji& emoji, Vec2 at, float size) {
    const int box = static_cast<int>(size * 1.35f);
    Canvas t(box, box);
    IconPainter::place(t, emoji, {box / 2.0f, box / 2.0f}, size);
    Effects::dropShadow(t, size * 0.09f, size * 0.12f, size * 0.09f, 0.35f);
    Compositor(t).draw(img, Affine::translate(at.x - box / 2.0f, at.y - box / 2.0f));
}

// Props keep off the road so the markers stand clear.
bool clearOfRoad(const Shape& road, Vec2 at, float room) {
    return road.distance(at) > room;
}

Shape roadBand(const std::vector<Vec2>& layout) {
    return Shape::taperedStroke(roadLine(layout), 24, 24);
}

// The orchard hills: rolling ground in warm greens, plots of fruit trees in
// rows and vineyards striped across the slopes.
Canvas orchardLand(EmojiLibrary& emoji, const std::vector<Vec2>& layout) {
    Canvas img(kW, kH);
    Noise noise(43);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float n = noise.fractal(x * 0.005f, y * 0.005f, 4);
            // Bands of light and shade read as the slopes of low hills.
            const float slope = 0.5f + 0.5f * std::sin(x * 0.009f + y * 0.016f + 9 * n);
            Colour c = Colour::mix(Colour::hex(0x8cc045), Colour::hex(0xc2dd6e), n);
            img.set(x, y, c.lighter(0.22f * slope * slope - 0.12f));
        }
    Painter p(img);
    const Shape road = roadBand(layout);
    Dice dice(8);
    // Vineyards: rows of vines across a tilted plot.
    for (Vec2 c : {Vec2{240, 150}, Vec2{760, 610}, Vec2{330, 420}}) {
        const float turn = dice.range(-0.4f, 0.4f);
        const Affine place = Affine::rotate(turn).thenTranslate(c.x, c.y);
        const Shape plot = Shape::roundedRect(-85, -55, 170, 110, 14).transformed(place);
        p.fill(plot.grown(4), Colour::hex(0x6f8f30, 0.6f), 3);
        p.fill(plot, Colour::hex(0xd9c07a));
        for (float row = -45; row <= 45; row += 15)
            p.fill(Shape::roundedRect(-78, row - 4, 156, 8, 4).transformed(place),
                   Colour::hex(0x4f8a2a));
    }
    // Orchards: fruit trees in rows, on and off the plots.
    const Emoji& tree = emoji.get("1f333", "tree");
    const Emoji& apple = emoji.get("1f34e", "apple");
    const Emoji& pear = emoji.get("1f350", "pear");
    for (Vec2 c : {Vec2{640, 120}, Vec2{140, 300}, Vec2{1100, 240}, Vec2{900, 80}}) {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                const Vec2 at = c + Vec2{(col - 1.5f) * 46 + row * 8.0f, (row - 1) * 38.0f};
                if (!clearOfRoad(road, at, 30)) continue;
                mapProp(img, tree, at, 44);
                mapProp(img, (row + col) % 2 ? apple : pear, at + Vec2{9, 6}, 14);
            }
    }
    // A farmhouse and a barn among the trees, and a few loose trees.
    const Emoji& house = emoji.get("1f3e1", "house");
    for (Vec2 h : {Vec2{450, 220}, Vec2{1210, 430}}) mapProp(img, house, h, 80);
    for (Vec2 t : {Vec2{60, 90}, Vec2{40, 520}, Vec2{620, 500}, Vec2{860, 300}, Vec2{1230, 660},
                   Vec2{960, 640}, Vec2{300, 660}})
        if (clearOfRoad(road, t, 30)) mapProp(img, tree, t, dice.range(52, 66));
    return img;
}

// The lakeside: a great lake with reeds along its shore, a pond, pines and
// boats, in cool greens.
Canvas lakeLand(EmojiLibrary& emoji, const std::vector<Vec2>& layout) {
    Canvas img(kW, kH);
    Noise noise(57);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float n = noise.fractal(x * 0.006f, y * 0.006f, 4);
            Colour c = Colour::mix(Colour::hex(0x5fb86a), Colour::hex(0x94d88a), n);
            img.set(x, y, c.lighter(-0.07f * noise.value(x * 0.08f, y * 0.08f)));
        }
    Painter p(img);
    const Shape road = roadBand(layout);
    // The lake fills the top left and the pond the bottom right, both kept clear of the road.
    const Shape lake = Shape::subtract(
        Shape::unite(Shape::ellipse({220, 190}, 250, 170), Shape::ellipse({520, 110}, 170, 110)),
        road.grown(46));
    const Shape pond = Shape::subtract(Shape::ellipse({1130, 620}, 190, 90), road.grown(46));
    for (const Shape* water : {&lake, &pond}) {
        p.fill(water->grown(10), Colour::hex(0xe6d8a0), 4);
        p.fill(*water, radialGradient({260, 160}, 520,
                                      {{0, Colour::hex(0x7fd0ff)}, {1, Colour::hex(0x2a86d8)}}));
        p.fill(Shape::subtract(*water, water->grown(-14)), Colour::hex(0xffffff, 0.18f), 8);
    }
    Dice dice(19);
    for (int i = 0; i < 40; ++i) {
        const Vec2 at{dice.range(20, 700), dice.range(20, 360)};
        if (lake.distance(at) < -16)
            p.fill(Shape::capsule(at, at + Vec2{dice.range(14, 30), 0}, 1.8f),
                   Colour::hex(0xffffff, 0.45f), 2);
    }
    const Emoji& pine = emoji.get("1f332", "pine");
    const Emoji& reeds = emoji.get("1f33e", "reeds");
    const Emoji& duck = emoji.get("1f986", "duck");
    const Emoji& boat = emoji.get("1f6f6", "canoe");
    const Emoji& lotus = emoji.get("1fab7", "lotus");
    // Reeds in clumps around the shores, pines on the land.
    struct Rim {
        Vec2 centre;
        float rx, ry;
    };
    for (const Rim rim :
         {Rim{{220, 190}, 262, 182}, Rim{{520, 110}, 182, 122}, Rim{{1130, 620}, 202, 102}}) {
        for (float a = 0; a < 6.28f; a += 0.3f) {
            const Vec2 at = rim.centre + Vec2{rim.rx * std::cos(a), rim.ry * std::sin(a)};
            const bool ashore = lake.distance(at) > 0 && pond.distance(at) > 0;
            if (ashore && dice.unit() < 0.6f && clearOfRoad(road, at, 26) && at.x > 0 && at.y > 0 &&
                at.x < kW && at.y < kH)
                mapProp(img, reeds, at, dice.range(26, 34));
        }
    }
    for (Vec2 t : {Vec2{720, 260}, Vec2{860, 310}, Vec2{640, 470}, Vec2{1200, 300}, Vec2{1180, 180},
                   Vec2{80, 470}, Vec2{300, 520}, Vec2{820, 620}, Vec2{980, 230}, Vec2{420, 660},
                   Vec2{60, 660}, Vec2{900, 40}})
        if (clearOfRoad(road, t, 30)) mapProp(img, pine, t, dice.range(52, 70));
    mapProp(img, boat, {250, 200}, 64);
    mapProp(img, duck, {420, 120}, 40);
    mapProp(img, duck, {150, 290}, 34);
    mapProp(img, lotus, {1090, 630}, 30);
    mapProp(img, lotus, {1180, 600}, 26);
    mapProp(img, emoji.get("1f3e1", "house"), {1040, 110}, 80);
    return img;
}

// A page whose road leaves one region for the next between its marker
// `after` and the next (counted from 1): the first picture before, the second after, with a
// ragged seam across the land. How far along the road a spot of land lies is
// the road's length at its nearby points, weighted by nearness, so the seam
// runs smoothly between the road's bends.
Canvas joined(const Canvas& before, const Canvas& after, const std::vector<Vec2>& layout,
              std::size_t afterMarker) {
    // The picture covers the screen and the road sits in the design screen,
    // lifted clear of the banner: on a 19.5:9 phone the picture is drawn
    // 1.22 times as large as the road, and the seam is placed for that.
    auto onPicture = [](Vec2 p) {
        constexpr float kCover = 2340.0f / 1080 / (16.0f / 9), kLift = 50;
        return Vec2{640 + (p.x - 640) / kCover, 360 + (p.y - 360 - kLift) / kCover};
    };
    if (layout.size() < 2) return before;
    std::vector<Vec2> line = roadLine(layout);
    for (Vec2& p : line) p = onPicture(p);
    const std::size_t k = std::min(afterMarker, layout.size() - 1);
    const Vec2 border = onPicture((toPicture(layout[k - 1]) + toPicture(layout[k])) * 0.5f);
    std::vector<float> along(line.size(), 0);
    for (std::size_t i = 1; i < line.size(); ++i)
        along[i] = along[i - 1] + (line[i] - line[i - 1]).length();
    auto alongAt = [&](Vec2 q) {
        float sum = 0, weight = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Vec2 d = line[i] - q;
            const float w = std::exp(-(d.x * d.x + d.y * d.y) / (2 * 90.0f * 90.0f)) + 1e-12f;
            sum += w * along[i];
            weight += w;
        }
        return sum / weight;
    };
    const float split = alongAt(border);
    // The field on a coarse grid, read back smoothly.
    constexpr int kStep = 8, gw = kW / kStep + 2, gh = kH / kStep + 2;
    std::vector<float> grid(static_cast<std::size_t>(gw * gh));
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx)
            grid[static_cast<std::size_t>(gy * gw + gx)] =
                alongAt({static_cast<float>(gx * kStep), static_cast<float>(gy * kStep)});
    Canvas img(kW, kH);
    Noise noise(71);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int gx = x / kStep, gy = y / kStep;
            const float fx = static_cast<float>(x % kStep) / kStep;
            const float fy = static_cast<float>(y % kStep) / kStep;
            auto g = [&](int i, int j) { return grid[static_cast<std::size_t>(j * gw + i)]; };
            const float a = g(gx, gy) + (g(gx + 1, gy) - g(gx, gy)) * fx;
            const float c = g(gx, gy + 1) + (g(gx + 1, gy + 1) - g(gx, gy + 1)) * fx;
            const float ragged = 90 * (noise.fractal(x * 0.015f, y * 0.015f, 3) - 0.5f);
            const float t = std::clamp((a + (c - a) * fy - split + ragged) / 40 + 0.5f, 0.0f, 1.0f);
            img.set(x, y, Colour::mix(before.get(x, y), after.get(x, y), t * t * (3 - 2 * t)));
        }
    return img;
}
}  // namespace

void MapBaker::bake(ArtKit& kit) {
    kit.out.add("level_locked", marker(kit.emoji, false));
    kit.out.add("level_open", marker(kit.emoji, true));
    kit.out.add("map_road", road(kit.markerLayout));
    // A page a layout of markers: the meadow, the road into the orchard hills
    // after the page's fifth marker, on into the lakeside after its tenth, the
    // lakeside (levels 1-15, 16-30, 31-45, 46-60).
    const std::vector<Vec2>& layout = kit.markerLayout;
    const Canvas meadow = meadowLand(kit.emoji);
    const Canvas orchard = orchardLand(kit.emoji, layout);
    const Canvas lake = lakeLand(kit.emoji, layout);
    kit.out.add("bg_map", meadow);
    kit.out.add("bg_map_2", joined(meadow, orchard, layout, 5));
    kit.out.add("bg_map_3", joined(orchard, lake, layout, 10));
    kit.out.add("bg_map_4", lake);
}

}  // namespace baker
