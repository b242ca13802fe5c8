#include "creature_baker.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "body_composer.hpp"
#include "effects.hpp"
#include "painter.hpp"

namespace baker {

namespace {
constexpr int kCell = 128;
constexpr int kGrid = 3;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFeetY = 116.0f;  // ground line inside a cell

float radians(float degrees) {
    return degrees * kPi / 180.0f;
}

struct Species {
    std::string name;
    std::string codePoint;
    bool facesLeft;  // the emoji looks left; sheets must look right
    float size;      // longest side of the drawn body in pixels
    float hop;       // bounce height of a walk step
    float eatShift;  // moves the eating body back so the lowered head stays in its cell
};

// One pose of the body inside a cell, relative to its feet.
struct Pose {
    float bob = 0;         // lift off the ground in pixels
    float sx = 1, sy = 1;  // squash and stretch
    float lean = 0;        // degrees, positive tips the head forward (right)
    float pivotX = 0.5f;   // 0 back .. 1 front, where along the feet it turns
    float pivotY = 0.0f;   // 0 feet .. 1 top; above 0 the turning point leaves the ground
    float shiftX = 0;      // sideways move of the whole body in pixels
    float scale = 1;
    float opacity = 1;
    float shadow = 1;  // shadow strength and size factor
};

class SheetMaker {
public:
    SheetMaker(const Emoji& emoji, const Species& species)
        : emoji_(emoji), species_(species), body_(Effects::opaqueBounds(emoji.image)) {}

    // Each cell is drawn on its own so that nothing spills into its neighbours.
    void drawCell(Canvas& sheet, int index, const Pose& pose) const {
        Canvas cell(kCell, kCell);
        drawPose(cell, pose);
        int ox = (index % kGrid) * kCell, oy = (index / kGrid) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) sheet.set(ox + x, oy + y, cell.get(x, y));
    }

    // How far the body's centre drops when it has tipped over by `tip` (0..1).
    float sink(float tip, float scale) const {
        float bw = body_.x1 - body_.x0, bh = body_.y1 - body_.y0;
        float k = species_.size / std::max(bw, bh) * scale;
        return (bh - (bh + (bw - bh) * tip)) * 0.5f * k;
    }

private:
    void drawPose(Canvas& cell, const Pose& pose) const {
        const float ox = 0, oy = 0;
        float bw = body_.x1 - body_.x0, bh = body_.y1 - body_.y0;
        float k = species_.size / std::max(bw, bh) * pose.scale;

        Painter painter(cell);
        float shadowW = bw * k * 0.42f * (0.75f + 0.25f * pose.shadow);
        painter.fill(Shape::ellipse({ox + kCell / 2.0f, oy + kFeetY}, shadowW, shadowW * 0.22f),
                     solid(Colour{0.1f, 0.15f, 0.05f, 0.35f * pose.shadow}), 7.0f);

        // Pivot on the ground under the body; "front" is the side the sheet faces (right).
        float frontX = species_.facesLeft ? body_.x0 : body_.x1;
        float backX = species_.facesLeft ? body_.x1 : body_.x0;
        float pivotSrcX = backX + (frontX - backX) * pose.pivotX;
        float mirror = species_.facesLeft ? -1.0f : 1.0f;
        float bodyCentreSrc = (body_.x0 + body_.x1) / 2;
        float pivotDstX =
            ox + kCell / 2.0f + pose.shiftX + (pivotSrcX - bodyCentreSrc) * k * mirror;
        float pivotSrcY = body_.y1 - 2 - bh * pose.pivotY;
        float pivotDstY = oy + kFeetY - pose.bob - bh * k * pose.pivotY;
        Affine map = Affine::translate(-pivotSrcX, -pivotSrcY)
                         .thenScale(mirror * k * pose.sx, k * pose.sy)
                         .thenRotate(radians(pose.lean))
                         .thenTranslate(pivotDstX, pivotDstY);
        DrawStyle style;
        style.opacity = pose.opacity;
        emoji_.sampler.draw(cell, map, style);
    }

    const Emoji& emoji_;
    Species species_;
    Bounds body_;
};

Canvas blankSheet() {
    return Canvas(kCell * kGrid, kCell * kGrid);
}

Canvas walkSheet(const SheetMaker& maker, const Species& sp) {
    Canvas sheet = blankSheet();
    for (int i = 0; i < kGrid * kGrid; ++i) {
        float p = static_cast<float>(i) / (kGrid * kGrid);  // loops: frame 9 would equal frame 0
        float air = std::sin(kPi * p);
        float landing = std::max(0.0f, 1.0f - std::min(p, 1 - p) / 0.16f);
        Pose pose;
        pose.bob = sp.hop * air;
        pose.sx = 1 + 0.10f * landing - 0.03f * air;
        pose.sy = 1 - 0.11f * landing + 0.05f * air;
        pose.lean = 5 + 4 * std::sin(2 * kPi * p);
        pose.shadow = 1 - 0.45f * air;
        maker.drawCell(sheet, i, pose);
    }
    return sheet;
}

Canvas eatSheet(const SheetMaker& maker, const Species& sp, bool pecks) {
    Canvas sheet = blankSheet();
    for (int i = 0; i < kGrid * kGrid; ++i) {
        float p = static_cast<float>(i) / (kGrid * kGrid);
        Pose pose;
        pose.pivotX = 0.85f;
        pose.shiftX = sp.eatShift;
        if (pecks) {
            // Two sharp pecks per loop: quick down, a short hold, back up.
            float peck = std::pow(std::abs(std::sin(2 * kPi * p)), 0.6f);
            pose.lean = 4 + 26 * peck;
            pose.sy = 1 - 0.05f * peck;
        } else {
            // A slow dip to the grass with a chewing nod at the bottom.
            float dip = 0.5f - 0.5f * std::cos(2 * kPi * p);
            pose.lean = 6 + 12 * dip + 2.5f * std::sin(6 * kPi * p) * dip;
            pose.sy = 1 - 0.03f * dip;
        }
        maker.drawCell(sheet, i, pose);
    }
    return sheet;
}

Canvas dieSheet(const SheetMaker& maker) {
    Canvas sheet = blankSheet();
    constexpr int kVisible = kGrid * kGrid - 1;  // the last cell stays empty: the animal is gone
    for (int i = 0; i < kVisible; ++i) {
        float t = static_cast<float>(i) / (kVisible - 1);
        float tip = 1 - std::pow(1 - std::min(1.0f, t * 1.5f), 2.0f);
        Pose pose;
        pose.pivotY = 0.5f;
        pose.lean = -90 * tip;
        pose.scale = 1 - 0.5f * t * t;
        // Lying on its side the body is as tall as it was wide: sink the centre to match.
        pose.bob = -maker.sink(tip, pose.scale) + 4 * std::sin(kPi * std::min(1.0f, t * 1.5f));
        pose.opacity = 1 - 0.88f * std::pow(t, 1.6f);
        pose.shadow = (1 - t) * 0.9f;
        maker.drawCell(sheet, i, pose);
    }
    return sheet;
}
}  // namespace

void CreatureBaker::bake(ArtKit& kit) {
    // Placeholders already read the right way round; only the real emoji need mirroring.
    const bool left = kit.emoji.packageFound();
    // The bear emoji is a face: it gets a drawn body that already faces right.
    const Species bear{"bear", "1f43b", false, 106, 8, -12};
    const Species dog{"dog", "1f415", left, 104, 9, -12};

    const Emoji bearBody(BodyComposer::quadruped(kit.emoji.get(bear.codePoint, bear.name).image));
    // Every producer of the producers table walks, eats and dies; the bear and
    // the dog only walk.
    std::vector<Species> walkers;
    for (const ProducerArt& animal : kit.producers)
        walkers.push_back(
            {animal.look, animal.emoji, left, animal.size, animal.hop, animal.eatShift});
    walkers.push_back(bear);
    walkers.push_back(dog);
    for (const Species& sp : walkers) {
        const Emoji& art = sp.name == bear.name ? bearBody : kit.emoji.get(sp.codePoint, sp.name);
        kit.out.add(sp.name + "_walk", walkSheet(SheetMaker(art, sp), sp), kGrid, kGrid);
    }
    for (std::size_t i = 0; i < kit.producers.size(); ++i) {
        const Species& sp = walkers[i];
        kit.out.add(sp.name + "_eat",
                    eatSheet(SheetMaker(kit.emoji.get(sp.codePoint, sp.name), sp), sp,
                             kit.producers[i].pecks),
                    kGrid, kGrid);
    }
    for (std::size_t i = 0; i < kit.producers.size(); ++i) {
        const Species& sp = walkers[i];
        kit.out.add(sp.name + "_die",
                    dieSheet(SheetMaker(kit.emoji.get(sp.codePoint, sp.name), sp)), kGrid, kGrid);
    }
}

}  // namespace baker
