// Seeded noise source: white, pink and brown. Every clip seeds its own, so a
// rebuild writes the same bytes.
#pragma once

#include <cstdint>

namespace synth {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    // Uniform in [-1, 1].
    float white();
    // Roughly -3 dB per octave; softer, like wind or pouring water.
    float pink();
    // Integrated white noise; a low rumble.
    float brown();
    // Uniform in [lo, hi], for jittering parameters.
    float range(float lo, float hi);

private:
    std::uint32_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
    float brown_ = 0;
};

}  // namespace synth
