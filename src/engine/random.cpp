#include "engine/random.hpp"

namespace engine {

int Random::range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(gen_);
}

float Random::range(float a, float b) {
    // 53 random bits over [0, 1] inclusive, so both bounds can come out.
    double u = static_cast<double>(gen_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

}  // namespace engine
