/*
 * Turns integer coordinates and a seed into repeatable numbers by mixing bits. Noise keeps no
 * running state, so its results do not depend on call order. Dice feeds its state back through the
 * same mixer, so each draw depends on the ones before.
 */
#include "noise.hpp"

#include <cmath>

namespace baker {

namespace {
std::uint32_t mixBits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}
float smooth(float t) {
    return t * t * (3 - 2 * t);
}
}  // namespace

float Noise::hash(int x, int y) const {
    std::uint32_t h = mixBits(static_cast<std::uint32_t>(x) * 0x9e3779b1u ^
                              mixBits(static_cast<std::uint32_t>(y) + seed_));
    // Only 24 bits are kept because a float holds them exactly, so rounding cannot reach 1.0.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float Noise::value(float x, float y) const {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float tx = smooth(x - ix), ty = smooth(y - iy);
    float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Noise::fractal(float x, float y, int octaves) const {
    float sum = 0, amp = 0.5f, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x * f + i * 17.3f, y * f - i * 9.1f) * amp;
        norm += amp;
        amp *= 0.5f;
        f *= 2;
    }
    // Dividing by the summed weights restores the range; octaves must be at least 1.
    return sum / norm;
}

float Dice::unit() {
    state_ = mixBits(state_ + 0x6d2b79f5u);
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

}  // namespace baker
