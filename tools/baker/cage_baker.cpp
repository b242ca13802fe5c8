/*
 * Draws a cage closing step by step and packs the steps into a three by three sheet. Each stage is
 * drawn from scratch from its number alone: the base and bars are there from the start, and the
 * band, the dome ring and the padlock join at later stages. The bars and the ring take their
 * height from the same curve, topAt, which keeps them joined.
 */
#include "cage_baker.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "painter.hpp"

namespace baker {

namespace {
constexpr int kBars = 6;
constexpr float kLeft = 16, kRight = 112, kFloor = 112;

// The dome: bars at the sides end lower than those in the middle.
float topAt(float x) {
    // u is 0 at the cell's middle and 1 or -1 at kLeft and kRight. Smaller y is higher, so the top
    // is at 14 in the middle and 30 lower at those ends.
    float u = (x - CageBaker::kCell / 2.0f) / ((kRight - kLeft) / 2.0f);
    return 14 + 30 * u * u;
}
}  // namespace

Canvas CageBaker::stage(int k) {
    Canvas cell(kCell, kCell);
    Painter p(cell);
    const Colour rim = Colour::hex(0x2b2f3a);
    const Paint metal = linearGradient({kLeft, 0}, {kRight, 0},
                                       {{0, Colour::hex(0x8f98a8)},
                                        {0.35f, Colour::hex(0xe6ecf5)},
                                        {0.6f, Colour::hex(0xb3bccb)},
                                        {1, Colour::hex(0x737d8f)}});
    // Wooden base that the bars stand in.
    Shape base = Shape::roundedRect(kLeft - 8, kFloor - 6, kRight - kLeft + 16, 14, 7);
    p.softShadow(base, {0, 3}, 6, 0.35f);
    p.fillOutlined(
        base,
        verticalGradient(kFloor - 6, kFloor + 8, Colour::hex(0xc98a4b), Colour::hex(0x8a5526)), 2,
        Colour::hex(0x4a2a12));

    // Bars rise one stage at a time, outer ones a little ahead of the middle.
    float rise = std::min(1.0f, static_cast<float>(k + 1) / kClosed);
    for (int i = 0; i < kBars; ++i) {
        float x = kLeft + 6 + (kRight - kLeft - 12) * i / (kBars - 1);
        // Despite its name this is 1 for the outermost bars and 0.2 for the two central ones. At a
        // rise of 0.5 they grow to 0.575 and 0.515; the clamp stops the outer bars from passing
        // their full height.
        float middle = std::abs(i - (kBars - 1) / 2.0f) / ((kBars - 1) / 2.0f);
        float grow = std::clamp(rise * (1.15f - 0.15f * (1 - middle)), 0.0f, 1.0f);
        float top = kFloor - (kFloor - topAt(x)) * grow;
        Shape bar = Shape::capsule({x, kFloor - 2}, {x, top}, 3.0f);
        Paint round = linearGradient({x - 3.0f, 0}, {x + 3.0f, 0},
                                     {{0, Colour::hex(0x7d8697)},
                                      {0.35f, Colour::hex(0xf2f6fb)},
                                      {1, Colour::hex(0x6b7486)}});
        p.fillOutlined(bar, round, 1.6f, rim);
    }
    if (k >= 4) {
        // A cross band ties the bars together half way up.
        float y = kFloor - 40;
        Shape band = Shape::roundedRect(kLeft + 2, y - 4, kRight - kLeft - 4, 8, 4);
        p.fillOutlined(band, metal, 1.6f, rim);
    }
    if (k >= kClosed) {
        // The dome ring and a padlock: shut.
        std::vector<Vec2> ring;
        // Samples 25 points over the same x range as the bars, so the ring runs through their
        // tops.
        for (int s = 0; s <= 24; ++s) {
            float x = kLeft + 6 + (kRight - kLeft - 12) * s / 24.0f;
            ring.push_back({x, topAt(x)});
        }
        Shape dome = Shape::taperedStroke(ring, 4.2f, 4.2f);
        p.fillOutlined(dome, metal, 1.6f, rim);
        p.fillOutlined(Shape::circle({kCell / 2.0f, 10}, 6), metal, 1.6f, rim);
        Vec2 lock{kCell / 2.0f, kFloor - 40};
        p.fill(Shape::subtract(Shape::circle(lock + Vec2{0, -8}, 8.5f),
                               Shape::circle(lock + Vec2{0, -8}, 4.5f))
                   .grown(1.5f),
               rim);
        p.fill(Shape::subtract(Shape::circle(lock + Vec2{0, -8}, 8.5f),
                               Shape::circle(lock + Vec2{0, -8}, 4.5f)),
               Colour::hex(0xc9ced8));
        // Painted after the shackle ring to hide its lower part, which leaves an arch above the
        // lock.
        Shape body = Shape::roundedRect(lock.x - 11, lock.y - 6, 22, 18, 4);
        p.fillOutlined(
            body,
            verticalGradient(lock.y - 6, lock.y + 12, Colour::hex(0xffd75a), Colour::hex(0xe09a1a)),
            1.8f, Colour::hex(0x6a4200));
        p.fill(Shape::capsule(lock + Vec2{0, 0}, lock + Vec2{0, 5}, 2.2f), Colour::hex(0x6a4200));
    }
    return cell;
}

void CageBaker::bake(ArtKit& kit) {
    Canvas sheet(kCell * 3, kCell * 3);
    for (int i = 0; i < 9; ++i) {
        // Once i passes kClosed the closed cage repeats, which fills any cells left over.
        Canvas cell = stage(std::min(i, kClosed));
        // Cells run row by row: i = 5 goes to column 2, row 1.
        int ox = (i % 3) * kCell, oy = (i / 3) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) sheet.set(ox + x, oy + y, cell.get(x, y));
    }
    kit.out.add("cage", sheet, 3, 3);
}

}  // namespace baker
