#include "map_baker.hpp"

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
    p.stroke(Shape::circle({48, 47}, 31), 3, Colour::hex(0xffffff, open ? 0.85f : 0.5f));
    // An open marker carries only its number; a won one gets its own stars
    // under it on the map.
    if (!open) {
        IconPainter::place(img, emoji.get("1f512", "lock"), {48, 46}, 42, false, 0.0f,
                           DrawStyle{1.0f, {1, 1, 1, 1}, 0.5f});
    }
    return img;
}

Canvas countryside(EmojiLibrary& emoji) {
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
}  // namespace

void MapBaker::bake(ArtKit& kit) {
    kit.out.add("level_locked", marker(kit.emoji, false));
    kit.out.add("level_open", marker(kit.emoji, true));
    kit.out.add("map_road", road(kit.markerLayout));
    kit.out.add("bg_map", countryside(kit.emoji));
}

}  // namespace baker
