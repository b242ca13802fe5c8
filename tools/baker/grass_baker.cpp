#include "grass_baker.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "noise.hpp"
#include "painter.hpp"

namespace baker {

namespace {
constexpr int kCell = 128;
constexpr int kGrid = 4;
constexpr int kFrames = kGrid * kGrid;

struct Blade {
    Vec2 base;      // offset from the tuft's centre on the ground
    float height;   // full-grown length
    float bend;     // sideways drift of the tip, pixels at full length
    float width;    // half-width at the root
    float appears;  // growth at which it sprouts
    float shade;    // 0 dark .. 1 light
};

std::vector<Blade> makeBlades() {
    Dice dice(7);
    std::vector<Blade> blades;
    constexpr int kCount = 46;
    for (int i = 0; i < kCount; ++i) {
        float a = dice.range(0, 6.2832f), r = std::sqrt(dice.unit());
        Blade b;
        b.base = {std::cos(a) * r * 44, std::sin(a) * r * 12};
        float centre = 1 - 0.45f * r;  // the middle of the tuft stands tallest
        b.height = dice.range(54, 88) * centre;
        b.bend = dice.range(-16, 16) + b.base.x * 0.35f;
        b.width = dice.range(3.0f, 4.4f);
        // Eight blades are already there as stubble; the rest sprout in turn.
        b.appears = i < 8 ? 0.0f : static_cast<float>(i - 8) / (kCount - 8) * 0.92f;
        b.shade = dice.unit();
        blades.push_back(b);
    }
    std::sort(blades.begin(), blades.end(),
              [](const Blade& x, const Blade& y) { return x.base.y < y.base.y; });
    return blades;
}

void drawFlower(Painter& p, Vec2 c, float size, Colour petal) {
    for (int k = 0; k < 5; ++k) {
        float a = k * 1.2566f;
        p.fill(Shape::circle(c + Vec2{std::cos(a), std::sin(a)} * size * 0.55f, size * 0.42f),
               petal);
    }
    p.fill(Shape::circle(c, size * 0.35f), Colour::hex(0xffc83d));
}

void drawTuft(Canvas& cell, const std::vector<Blade>& blades, float growth, int frame) {
    Painter p(cell);
    Vec2 root{kCell / 2.0f, 108};
    // Ground: a soft earthy shadow that the blades cover as they fill in.
    p.fill(Shape::ellipse(root + Vec2{0, 3}, 56, 16), solid(Colour::hex(0x3d5a1e, 0.35f)), 10);
    p.fill(Shape::ellipse(root + Vec2{0, 1}, 46, 11),
           solid(Colour::mix(Colour::hex(0x8a6a3b, 0.75f), Colour::hex(0x4f7d25, 0.8f), growth)),
           3);

    float length = 0.12f + 0.88f * growth * growth * (3 - 2 * growth);
    for (const Blade& b : blades) {
        if (b.appears > growth) continue;
        // A new blade starts short and catches up with the others.
        float age = std::clamp((growth - b.appears) / 0.25f, 0.0f, 1.0f);
        float h = b.height * length * (0.45f + 0.55f * age);
        Vec2 start = root + b.base;
        std::vector<Vec2> pts;
        for (int s = 0; s <= 6; ++s) {
            float t = s / 6.0f;
            float lift = h * t;
            float drift = b.bend * (h / 80.0f) * t * t;
            pts.push_back(start + Vec2{drift, -lift});
        }
        Colour dark = Colour::mix(Colour::hex(0x2f7a1f), Colour::hex(0x3f9a2a), b.shade);
        Colour light = Colour::mix(Colour::hex(0x8fdc4a), Colour::hex(0xc4f060), b.shade);
        Shape blade = Shape::taperedStroke(pts, b.width, 0.7f);
        p.fill(blade.grown(0.9f), Colour::hex(0x1f5a14, 0.55f));
        p.fill(blade, linearGradient(start, start + Vec2{0, -h}, {{0, dark}, {1, light}}));
    }
    // The fully grown tuft blooms.
    if (frame >= 13) {
        float bloom = (frame - 12) / 3.0f;
        drawFlower(p, root + Vec2{-20, -44}, 7 * bloom, Colour::hex(0xffffff));
        drawFlower(p, root + Vec2{18, -52}, 6 * bloom, Colour::hex(0xfff3f8));
        drawFlower(p, root + Vec2{2, -30}, 5 * bloom, Colour::hex(0xffe1ef));
    }
}
}  // namespace

void GrassBaker::bake(ArtKit& kit) {
    std::vector<Blade> blades = makeBlades();
    Canvas sheet(kCell * kGrid, kCell * kGrid);
    for (int i = 0; i < kFrames; ++i) {
        Canvas cell(kCell, kCell);
        drawTuft(cell, blades, static_cast<float>(i) / (kFrames - 1), i);
        int ox = (i % kGrid) * kCell, oy = (i / kGrid) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) sheet.set(ox + x, oy + y, cell.get(x, y));
    }
    kit.out.add("grass_grow", sheet, kGrid, kGrid);
}

}  // namespace baker
