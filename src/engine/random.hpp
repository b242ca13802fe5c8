// Seedable random numbers: a fixed seed makes a headless run repeat exactly.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // The seed a scene's stream starts from: the run's seed and the scene's
    // name, so a level plays the same however and whenever it was opened.
    static std::uint64_t sceneSeed(std::uint64_t runSeed, std::string_view sceneName);

    // A uniform integer in [a, b); a when b <= a.
    int range(int a, int b);
    // A uniform float in [a, b], both bounds reachable.
    float range(float a, float b);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
