#include "engine/random.hpp"

namespace engine {

namespace {

// The high and low 64 bits of x * y.
void multiply(std::uint64_t x, std::uint64_t y, std::uint64_t& high, std::uint64_t& low) {
    const std::uint64_t xl = x & 0xffffffffu, xh = x >> 32;
    const std::uint64_t yl = y & 0xffffffffu, yh = y >> 32;
    const std::uint64_t ll = xl * yl, lh = xl * yh, hl = xh * yl, hh = xh * yh;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    low = (mid << 32) | (ll & 0xffffffffu);
    high = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
}

}  // namespace

int Random::range(int a, int b) {
    if (b <= a) return a;
    // The standard leaves how a distribution draws from the generator to each
    // library, and the desktop's and the browser's differ: this is the
    // desktop's (a 64-bit draw scaled by multiplication, with Lemire's
    // rejection of the few biased draws), written out so that both platforms
    // play the same game from the same seed.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - 1 - a) + 1;
    std::uint64_t high = 0, low = 0;
    multiply(gen_(), span, high, low);
    if (low < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) multiply(gen_(), span, high, low);
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(high));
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
