/*
 * Measures sound levels and moves a clip or a loop towards a target level. Both matching functions
 * measure first, then apply a gain, limit the peaks and measure again, raising the gain by what is
 * still short. Every round restarts from a saved copy, so limiting never piles up on already
 * limited samples. The rounds are few, so the result can stay below the target.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "biquad.hpp"
#include "soft_limiter.hpp"

namespace synth {

float toDb(float linear) {
    // The floor keeps log10 away from zero; silence reads as -180 dB.
    return 20.0f * std::log10(std::max(linear, 1e-9f));
}
float fromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float peakOf(const Samples& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

float rmsOf(const Samples& s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

float rmsOf(const StereoBuffer& s) {
    const float l = rmsOf(s.left);
    const float r = rmsOf(s.right);
    // Powers are averaged, not levels: 0.6 and 0 give about 0.42, not 0.3.
    return std::sqrt((l * l + r * r) / 2.0f);
}

float loudnessOf(const Samples& s) {
    Biquad lowCut(Biquad::Mode::HighPass, 120.0, 0.5);
    Biquad presence(Biquad::Mode::HighShelf, 1500.0, 0.7, 4.0);
    const std::size_t window = framesFor(0.02);
    std::vector<double> powers;
    double sum = 0.0;
    std::size_t count = 0;
    for (float v : s) {
        const double w = presence.process(lowCut.process(v));
        sum += w * w;
        if (++count == window) {
            powers.push_back(sum / static_cast<double>(window));
            sum = 0.0;
            count = 0;
        }
    }
    // Dividing by the full window keeps a few leftover samples from counting as a loud window.
    if (count > 0) powers.push_back(sum / static_cast<double>(window));
    if (powers.empty()) return -180.0f;
    const double loudest = *std::max_element(powers.begin(), powers.end());
    // The loudest window passes its own gate, so the later division by used has at least one
    // window.
    const double gate = loudest * 1e-3;
    double total = 0.0;
    std::size_t used = 0;
    for (double p : powers)
        if (p >= gate) total += p, ++used;
    return 10.0f *
           static_cast<float>(std::log10(std::max(total / static_cast<double>(used), 1e-18)));
}

void matchLoudness(Samples& s, float targetDb, float ceilingDb) {
    const float start = loudnessOf(s);
    // Silent and empty clips measure -180 dB and would otherwise ask for a huge gain.
    if (start < -150.0f) return;
    const SoftLimiter limiter(fromDb(ceilingDb));
    const Samples original = s;
    float gainDb = targetDb - start;
    constexpr float kMaxMakeUpDb = 6.0f;
    const float firstGainDb = gainDb;
    for (int round = 0; round < 4; ++round) {
        s = original;
        const float g = fromDb(gainDb);
        for (float& v : s) v *= g;
        limiter.process(s);
        const float shortfall = targetDb - loudnessOf(s);
        if (shortfall < 0.25f || gainDb - firstGainDb >= kMaxMakeUpDb) break;
        // With a first gain of 10 dB, shortfalls of 4 and then 3 dB give 14 and then 16, not 17;
        // the round at 16 is the last.
        gainDb = std::min(gainDb + shortfall, firstGainDb + kMaxMakeUpDb);
    }
}

void matchRms(StereoBuffer& s, float targetDb, float ceilingDb) {
    const float rms = rmsOf(s);
    if (rms <= 0.0f) return;
    const SoftLimiter limiter(fromDb(ceilingDb), 0.003, 0.15);
    const StereoBuffer original = s;
    float gainDb = targetDb - toDb(rms);
    // No decibel cap applies here; the number of rounds bounds the extra gain.
    for (int round = 0; round < 6; ++round) {
        s = original;
        const float g = fromDb(gainDb);
        for (float& v : s.left) v *= g;
        for (float& v : s.right) v *= g;
        limiter.process(s, true);
        const float shortfall = targetDb - toDb(rmsOf(s));
        if (shortfall < 0.1f) break;
        gainDb += shortfall;
    }
}

}  // namespace synth
