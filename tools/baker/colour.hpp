// Straight-alpha RGBA colour with channels in 0..1, the unit every baker step paints with.
#pragma once

#include <algorithm>
#include <cstdint>

namespace baker {

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;

    // 0xRRGGBB with a separate alpha, the way colours are picked in the recipes.
    static constexpr Colour hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }

    Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Colour scaled(float k) const {
        return {std::clamp(r * k, 0.0f, 1.0f), std::clamp(g * k, 0.0f, 1.0f),
                std::clamp(b * k, 0.0f, 1.0f), a};
    }
    // Mixes towards white (k > 0) or black (k < 0) keeping alpha.
    Colour lighter(float k) const {
        if (k >= 0) return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a};
        return scaled(1 + k);
    }
    float luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    static Colour mix(Colour x, Colour y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

}  // namespace baker
