// Repeatable pseudo-random numbers and smooth value noise, so every bake gives the same pixels.
#pragma once

#include <cstdint>

namespace baker {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // Hash of integer coordinates to [0, 1).
    float hash(int x, int y = 0) const;
    // Smooth noise in [0, 1] with features about one unit apart.
    float value(float x, float y) const;
    // Several octaves of value noise, still in [0, 1].
    float fractal(float x, float y, int octaves = 4) const;

private:
    std::uint32_t seed_;
};

// A small sequential generator for scattering things (blades, flowers, trees).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float unit();  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

}  // namespace baker
