/*
 * Resamples a source image through an affine map. The constructor turns the source into a chain of
 * premultiplied float images, each half the size of the one before. draw picks one level from the
 * map's scale, walks the target pixels the image can reach, maps each back into that level and
 * blends the bilinear sample onto the target. The chain is not changed after construction, so one
 * Compositor can draw many times.
 */
#include "compositor.hpp"

#include <algorithm>
#include <cmath>

namespace baker {

Compositor::Compositor(const Canvas& source) {
    Level base{source.width(), source.height(), {}};
    base.rgba.resize(static_cast<std::size_t>(base.width * base.height) * 4);
    for (int y = 0; y < base.height; ++y) {
        for (int x = 0; x < base.width; ++x) {
            Colour c = source.get(x, y);
            float* p = &base.rgba[static_cast<std::size_t>(y * base.width + x) * 4];
            // Premultiplying keeps transparent pixels from tinting averages: opaque red beside
            // transparent black averages to 0.5 red at alpha 0.5, which divides back to full red.
            p[0] = c.r * c.a;
            p[1] = c.g * c.a;
            p[2] = c.b * c.a;
            p[3] = c.a;
        }
    }
    levels_.push_back(std::move(base));
    // Halving stops once either side is 8 or less, so a 128 x 128 source yields levels of 128, 64,
    // 32, 16 and 8.
    while (levels_.back().width > 8 && levels_.back().height > 8) {
        // This reference points into levels_ and must not be used after the push_back below, which
        // may reallocate.
        const Level& prev = levels_.back();
        // An odd last row or column is dropped, which keeps 2 * x + 1 and 2 * y + 1 inside the
        // previous level.
        Level next{prev.width / 2, prev.height / 2, {}};
        next.rgba.resize(static_cast<std::size_t>(next.width * next.height) * 4);
        for (int y = 0; y < next.height; ++y) {
            for (int x = 0; x < next.width; ++x) {
                for (int ch = 0; ch < 4; ++ch) {
                    auto at = [&](int sx, int sy) {
                        return prev.rgba[static_cast<std::size_t>(sy * prev.width + sx) * 4 + ch];
                    };
                    next.rgba[static_cast<std::size_t>(y * next.width + x) * 4 + ch] =
                        0.25f * (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                 at(2 * x + 1, 2 * y + 1));
                }
            }
        }
        levels_.push_back(std::move(next));
    }
}

void Compositor::sample(const Level& lv, float x, float y, float out[4]) const {
    // Pixel centres sit at +0.5; outside the image everything is transparent.
    float fx = x - 0.5f, fy = y - 0.5f;
    // floor, unlike a plain cast, also rounds down left of the first centre: x = 0.25 gives fx =
    // -0.25, ix = -1 and tx = 0.75, so pixel 0 weighs 0.75 and the edge fades out.
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    for (int ch = 0; ch < 4; ++ch) out[ch] = 0;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            int sx = ix + i, sy = iy + j;
            if (sx < 0 || sy < 0 || sx >= lv.width || sy >= lv.height) continue;
            float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const float* p = &lv.rgba[static_cast<std::size_t>(sy * lv.width + sx) * 4];
            for (int ch = 0; ch < 4; ++ch) out[ch] += p[ch] * w;
        }
    }
}

void Compositor::draw(Canvas& target, const Affine& map, const DrawStyle& style) const {
    // The root of the area factor is the average linear scale; abs is needed because a mirrored
    // map has a negative determinant.
    float scale = std::sqrt(std::abs(map.determinant()));
    // Takes the smallest level that still need not be enlarged on average: at scale 0.3, level 1
    // passes (0.6) and level 2 does not (1.2), so the half-size copy is used.
    std::size_t li = 0;
    while (li + 1 < levels_.size() && scale * static_cast<float>(1 << (li + 1)) <= 1.0f) ++li;
    const Level& lv = levels_[li];
    float levelScale = static_cast<float>(levels_.front().width) / static_cast<float>(lv.width);
    // Goes from target pixels to full-size source pixels, then down to the chosen level's pixels.
    Affine inv = map.inverse().thenScale(1.0f / levelScale, 1.0f / levelScale);

    float w = static_cast<float>(width()), h = static_cast<float>(height());
    // All four corners are needed because rotation or mirroring can make any of them the extreme
    // one.
    Vec2 corners[] = {map.apply({0, 0}), map.apply({w, 0}), map.apply({0, h}), map.apply({w, h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // The box is clipped to the target, so an image lying wholly outside gives an empty range and
    // draws nothing.
    int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    int x1 = std::min(target.width(), static_cast<int>(std::ceil(maxX)) + 1);
    int y1 = std::min(target.height(), static_cast<int>(std::ceil(maxY)) + 1);

    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 s = inv.apply({x + 0.5f, y + 0.5f});
            float px[4];
            sample(lv, s.x, s.y, px);
            // Also keeps the division by alpha below away from zero.
            if (px[3] <= 1e-4f) continue;
            Colour c{px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
            // Greying comes before the tint, so a fully desaturated image still takes on the
            // multiply colour.
            if (style.grey > 0) {
                float l = c.luminance();
                c = Colour::mix(c, {l, l, l, c.a}, style.grey);
            }
            c = {c.r * style.multiply.r, c.g * style.multiply.g, c.b * style.multiply.b,
                 c.a * style.multiply.a};
            target.blend(x, y, c, style.opacity);
        }
    }
}

Affine Compositor::fit(const Canvas& source, float cx, float cy, float size, bool mirror,
                       float rotation) {
    float w = static_cast<float>(source.width()), h = static_cast<float>(source.height());
    float k = size / std::max(w, h);
    // The centre moves to the origin first, so mirroring and rotation turn about it. A 200 x 100
    // source with size 50 gets k = 0.25 and becomes 50 x 25.
    return Affine::translate(-w / 2, -h / 2)
        .thenScale(mirror ? -k : k, k)
        .thenRotate(rotation)
        .thenTranslate(cx, cy);
}

}  // namespace baker
