// Random numbers for looks only (which side a good hops to, confetti), kept
// apart from the engine's seeded stream so that adding or changing an effect
// never changes where the animals walk or what a scripted run does.
#pragma once

#include <cstdint>

namespace game {

class LookDice {
public:
    explicit LookDice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    // A float in [a, b).
    float range(float a, float b) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return a + (b - a) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }
    bool coin() { return range(0, 1) < 0.5f; }

private:
    std::uint64_t state_;
};

}  // namespace game
