/*
 * Renders a voiced call sample by sample: two oscillators at one shared, wavering frequency are
 * mixed with noise, scaled by loudness and growl, then passed through a formant filter and a 50 Hz
 * high-pass. The vowel keys steer the formant filter while the two sweeps set pitch and loudness.
 * Oscillators and filters keep state between samples, so the loop has to run in time order.
 */
#include "animal_call.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "biquad.hpp"
#include "noise.hpp"
#include "one_pole.hpp"
#include "oscillator.hpp"

namespace synth {

namespace {

struct VowelAt {
    Vowel from;
    Vowel to;
    double mix;
};

// Before the first key and after the last, the end vowel holds with mix 0. Between keys at 0.0 and
// 0.2, t = 0.05 gives x = 0.25 and an eased mix of about 0.156.
VowelAt vowelAt(const std::vector<std::pair<double, Vowel>>& keys, double t) {
    assert(!keys.empty());
    if (t <= keys.front().first) return {keys.front().second, keys.front().second, 0.0};
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const double span = keys[i].first - keys[i - 1].first;
        const double x = span > 0.0 ? (t - keys[i - 1].first) / span : 1.0;
        // Smoothstep so the mouth eases between shapes.
        return {keys[i - 1].second, keys[i].second, x * x * (3.0 - 2.0 * x)};
    }
    return {keys.back().second, keys.back().second, 0.0};
}

}  // namespace

Samples renderCall(const AnimalCall& call) {
    const std::size_t total = framesFor(call.length);
    Oscillator buzz(Wave::Saw);
    Oscillator reed(Wave::Square);
    reed.setPulseWidth(0.3);
    Noise noise(call.seed);
    OnePole flutter(OnePole::Mode::LowPass, 35.0);
    OnePole wander(OnePole::Mode::LowPass, 6.0);
    // At least one vowel key is required here, even for a call of zero length.
    FormantFilter mouth(call.vowels.front().second, call.formantScale);
    Biquad lowCut(Biquad::Mode::HighPass, 50.0, 0.7);
    Samples out(total);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = timeOf(i);
        if (i % 32 == 0) {
            const VowelAt v = vowelAt(call.vowels, t);
            mouth.setVowel(v.from, v.to, v.mix, call.formantScale);
        }
        // One generator feeds flutter, drift and breath, so reordering these draws changes the
        // sound a seed gives.
        const double rough = flutter.process(noise.white()) * 3.0;
        const double drift = wander.process(noise.white()) * 4.0;
        const double vib = call.vibrato * std::sin(2.0 * std::numbers::pi * call.vibratoRate * t);
        const double f =
            call.pitch.at(t) * (1.0 + vib + 0.015 * drift + 0.04 * call.roughness * rough);
        const double throat = 0.7 * buzz.next(f) + 0.3 * reed.next(f);
        const double source = throat * (1.0 - call.breath) + noise.white() * call.breath * 1.5;
        // At roughness 1 the gain swings between 1.0 and 0.4; at 0 it stays at 1.
        const double growl = 1.0 - call.roughness * 0.6 * std::clamp(0.5 + rough, 0.0, 1.0);
        const double level = call.loudness.at(t) * growl;
        out[i] = lowCut.process(mouth.process(static_cast<float>(source * level)));
    }
    return out;
}

}  // namespace synth
