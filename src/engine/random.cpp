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

std::uint64_t Random::sceneSeed(std::uint64_t runSeed, std::string_view sceneName) {
    // FNV-1a over the name, then one splitmix64 round over both, so that
    // neighbouring seeds and similar names give unrelated streams.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : sceneName) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    std::uint64_t z = h ^ (runSeed + 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace engine
