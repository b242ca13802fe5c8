/*
 * Supplies short building blocks for clips: swept tones, filtered noise, knocks, bubbles and
 * struck metal. Each one works out its frame count, fills a new buffer from an oscillator or a
 * filtered source times an envelope, and returns it for the caller to mix. Decay and ring times
 * are divided by, so they must be above zero.
 */
#include "clip_parts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "mixer.hpp"
#include "noise.hpp"

namespace synth {

Samples sweptTone(Wave wave, const Sweep& pitch, const Adsr& env, double gate) {
    Oscillator osc(wave);
    Samples out(framesFor(env.length(gate)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] = osc.next(pitch.at(t)) * env.level(t, gate);
    }
    return out;
}

// The filter arrives by value, so its history advances in this copy and the caller's own filter is
// unchanged.
Samples noiseBurst(std::uint32_t seed, Biquad filter, double length, double decay) {
    Noise noise(seed);
    Samples out(framesFor(length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // The 1 ms ramp softens the onset. Nothing fades the end, so `length` should be several
        // times `decay`: 0.12 s with 0.03 stops at about 2%.
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / decay);
        out[i] = filter.process(noise.white()) * static_cast<float>(env);
    }
    return out;
}

Samples knock(double frequency, double q, double decay) {
    Biquad body(Biquad::Mode::BandPass, frequency, q);
    // The envelope's time constant is a third of `decay`, so at 1.5 times `decay` the knock has
    // fallen to about 1%.
    Samples out(framesFor(decay * 1.5));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A short soft pulse rather than a single-sample impulse keeps it dull.
        const double t = timeOf(i);
        const double strike = t < 0.003 ? std::sin(std::numbers::pi * t / 0.003) : 0.0;
        out[i] = body.process(static_cast<float>(strike)) *
                 static_cast<float>(std::exp(-t / (decay / 3.0)));
    }
    // A higher Q narrows the band and passes less of the pulse, so the gain grows with Q to make
    // up for it.
    scale(out, static_cast<float>(q));
    return out;
}

Samples bubble(double frequency, double length) {
    Oscillator osc(Wave::Sine);
    Samples out(framesFor(length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double x = t / length;
        // The pitch rises ever faster, ending near 2.2 times where it began.
        const double f = frequency * (1.0 + 1.2 * x * x);
        // The level climbs over the first quarter, then the linear factor brings it down to zero
        // at the end.
        const double env = std::sin(std::numbers::pi * std::min(1.0, x * 4.0) / 2.0) * (1.0 - x);
        out[i] = osc.next(f) * static_cast<float>(env);
    }
    return out;
}

Samples metalHit(double frequency, double ring, std::uint32_t seed) {
    static constexpr std::array<double, 6> kRatios{1.0, 1.58, 2.43, 3.37, 4.61, 6.12};
    static constexpr std::array<float, 6> kLevels{1.0f, 0.7f, 0.55f, 0.45f, 0.3f, 0.2f};
    Noise noise(seed);
    Samples out(framesFor(ring * 1.5), 0.0f);
    for (std::size_t k = 0; k < kRatios.size(); ++k) {
        // The detune is drawn before the skip and the phase after it, so a skipped partial uses up
        // one noise value, not two.
        const double f = frequency * kRatios[k] * (1.0 + 0.01 * noise.white());
        if (f > kSampleRate * 0.45) continue;
        Oscillator osc(Wave::Sine, (noise.white() + 1.0) * 0.5);
        // Higher partials die sooner: a ring of 0.25 gives time constants from 0.083 s down to
        // 0.031 s.
        const double tau = ring / (3.0 + static_cast<double>(k));
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += kLevels[k] * osc.next(f) * static_cast<float>(std::exp(-timeOf(i) / tau));
    }
    const Samples click =
        noiseBurst(seed + 1, Biquad(Biquad::Mode::HighPass, 3000.0, 0.7), 0.02, 0.003);
    addAt(out, click, 0, 0.8f);
    // The partial levels add up to 3.2, so this brings their largest sum to about 1.1 before the
    // click.
    scale(out, 0.35f);
    return out;
}

void scale(Samples& s, float gain) {
    for (float& v : s) v *= gain;
}

}  // namespace synth
