#include "platform/software_canvas.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Two channels of a and b at once (bits 0-7 and 16-23), `w` of 256 towards b.
std::uint32_t mixPair(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return ((a * (256 - w) + b * w) >> 8) & 0x00ff00ffu;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return mixPair(a & 0x00ff00ffu, b & 0x00ff00ffu, w) |
           mixPair((a >> 8) & 0x00ff00ffu, (b >> 8) & 0x00ff00ffu, w) << 8;
}

std::uint32_t bilinear(std::uint32_t c00, std::uint32_t c10, std::uint32_t c01, std::uint32_t c11,
                       std::uint32_t wu, std::uint32_t wv) {
    return mix(mix(c00, c10, wu), mix(c01, c11, wu), wv);
}

std::uint32_t scaled(std::uint32_t value, std::uint32_t by) {
    return (value * by + 127) / 255;
}

// `texel` (0xAARRGGBB, not premultiplied) times `tint`, over `under` by its alpha.
std::uint32_t blendOver(std::uint32_t under, std::uint32_t texel, const std::uint8_t (&tint)[4],
                        bool plain) {
    std::uint32_t a = texel >> 24;
    std::uint32_t r = (texel >> 16) & 0xffu, g = (texel >> 8) & 0xffu, b = texel & 0xffu;
    if (!plain) {
        a = scaled(a, tint[3]);
        r = scaled(r, tint[0]);
        g = scaled(g, tint[1]);
        b = scaled(b, tint[2]);
    }
    if (a == 255) return r << 16 | g << 8 | b;
    if (a == 0) return under;
    const std::uint32_t keep = 255 - a;
    const std::uint32_t ur = (under >> 16) & 0xffu, ug = (under >> 8) & 0xffu, ub = under & 0xffu;
    return (r * a + ur * keep + 127) / 255 << 16 | (g * a + ug * keep + 127) / 255 << 8 |
           (b * a + ub * keep + 127) / 255;
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

void SoftwareCanvas::clear(std::uint32_t rgb, int x, int y, int width, int height) {
    clipX0_ = std::clamp(x, 0, width_);
    clipY0_ = std::clamp(y, 0, height_);
    clipX1_ = std::clamp(x + width, 0, width_);
    clipY1_ = std::clamp(y + height, 0, height_);
    std::fill(pixels_.begin(), pixels_.end(), 0u);
    for (int row = clipY0_; row < clipY1_; ++row) {
        std::uint32_t* line = pixels_.data() + static_cast<std::size_t>(row) * width_;
        std::fill(line + clipX0_, line + clipX1_, rgb & 0xffffffu);
    }
}

void SoftwareCanvas::drawQuad(const engine::Vec2 (&corners)[4], const engine::Vec2 (&uv)[4],
                              const ArgbView& image, const std::uint8_t (&tint)[4]) {
    if (!image.pixels || image.width <= 0 || image.height <= 0 || tint[3] == 0) return;
    // A point q is p0 + s * across + t * down; inside for s and t in [0, 1).
    const engine::Vec2 p0 = corners[0];
    const float ax = corners[1].x - p0.x, ay = corners[1].y - p0.y;
    const float dx = corners[3].x - p0.x, dy = corners[3].y - p0.y;
    const float det = ax * dy - ay * dx;
    // Too thin to cover a pixel centre, or not a place at all (a broken scene's NaN).
    if (!(std::fabs(det) >= 1e-6f) || !std::isfinite(det)) return;
    for (const engine::Vec2& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
    }
    for (const engine::Vec2& c : uv) {
        // Texel places must stay within an int's reach (real ones lie in 0..1).
        if (!(std::fabs(c.x) < 256) || !(std::fabs(c.y) < 256)) return;
    }
    const float W = static_cast<float>(image.width), H = static_cast<float>(image.height);
    // Texel coordinates (pixel centres at .5) along s and t.
    const float u0 = uv[0].x * W, v0 = uv[0].y * H;
    const float uS = (uv[1].x - uv[0].x) * W, vS = (uv[1].y - uv[0].y) * H;
    const float uT = (uv[3].x - uv[0].x) * W, vT = (uv[3].y - uv[0].y) * H;
    // s and t per output pixel step in x.
    const float sdx = dy / det, tdx = -ay / det;

    float minX = p0.x, maxX = p0.x, minY = p0.y, maxY = p0.y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Clamped before conversion: a quad far off the picture stays representable.
    auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    const int x0 = std::max(clipX0_, pixel(std::floor(minX)));
    const int x1 = std::min(clipX1_, pixel(std::ceil(maxX)));
    const int y0 = std::max(clipY0_, pixel(std::floor(minY)));
    const int y1 = std::min(clipY1_, pixel(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;

    const int lastX = image.width - 1, lastY = image.height - 1;
    const bool plain = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
    // Texel coordinates step linearly along a row too.
    const float udx = sdx * uS + tdx * uT, vdx = sdx * vS + tdx * vT;

    for (int y = y0; y < y1; ++y) {
        const float qy = static_cast<float>(y) + 0.5f - p0.y;
        const float qx = static_cast<float>(x0) + 0.5f - p0.x;
        float s = (qx * dy - qy * dx) / det;
        float t = (ax * qy - ay * qx) / det;
        float u = u0 + s * uS + t * uT - 0.5f;
        float v = v0 + s * vS + t * vT - 0.5f;
        std::uint32_t* out = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = x0; x < x1; ++x, s += sdx, t += tdx, u += udx, v += vdx) {
            if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) continue;
            // Eight bits of weight between neighbouring texels, as the GPU's filter.
            // Floored by truncating from above zero (u and v are never below
            // half a texel left of the picture): no library call per pixel.
            const int fu = static_cast<int>(u * 256 + 65536.0f) - 65536;
            const int fv = static_cast<int>(v * 256 + 65536.0f) - 65536;
            const int iu = fu >> 8, iv = fv >> 8;
            const std::uint32_t wu = static_cast<std::uint32_t>(fu & 255),
                                wv = static_cast<std::uint32_t>(fv & 255);
            const int xa = std::clamp(iu, 0, lastX), xb = std::clamp(iu + 1, 0, lastX);
            const std::uint32_t* rowA = image.pixels + std::clamp(iv, 0, lastY) * image.pitch;
            const std::uint32_t* rowB = image.pixels + std::clamp(iv + 1, 0, lastY) * image.pitch;
            const std::uint32_t c00 = rowA[xa], c10 = rowA[xb], c01 = rowB[xa], c11 = rowB[xb];
            if (((c00 | c10 | c01 | c11) >> 24) == 0) continue;  // clear all round
            const std::uint32_t texel = bilinear(c00, c10, c01, c11, wu, wv);
            out[x] = blendOver(out[x], texel, tint, plain);
        }
    }
}

const std::uint8_t* SoftwareCanvas::packRgbRows() {
    // Pixel i's three bytes end where pixel i + 1 starts: each is read before
    // anything is written over it.
    auto* bytes = reinterpret_cast<std::uint8_t*>(pixels_.data());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const std::uint32_t p = pixels_[i];
        bytes[i * 3] = static_cast<std::uint8_t>(p >> 16);
        bytes[i * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
        bytes[i * 3 + 2] = static_cast<std::uint8_t>(p);
    }
    clipX1_ = clipX0_;  // nothing more is drawn
    return bytes;
}

}  // namespace platform
