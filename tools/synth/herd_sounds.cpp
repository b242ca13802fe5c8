#include "herd_sounds.hpp"

#include <algorithm>
#include <cmath>

#include "animal_call.hpp"
#include "biquad.hpp"
#include "clip_parts.hpp"
#include "mixer.hpp"
#include "noise.hpp"
#include "oscillator.hpp"

namespace synth {

namespace {

using Shape = Sweep::Shape;

// One bleat: a held "meh" whose pitch shakes in quick steps, the shake
// that tells a sheep or a goat from a calf.
Samples bleat(double pitch, double length, double shake, double scale, std::uint32_t seed) {
    return renderCall(
        {.length = length,
         .pitch = Sweep({{0.0, pitch * 0.9}, {length * 0.2, pitch * 1.08}, {length, pitch * 0.86}}),
         .loudness = Sweep(
             {{0.0, 0.0}, {0.04, 0.9}, {length * 0.5, 1.0}, {length * 0.85, 0.7}, {length, 0.0}},
             Shape::Linear),
         .vowels = {{0.0, Vowel::M}, {0.05, Vowel::E}, {length * 0.6, Vowel::A}, {length, Vowel::E}},
         .formantScale = scale,
         .breath = 0.22,
         .roughness = 0.25,
         .vibrato = shake,
         .vibratoRate = 9.0,
         .seed = seed});
}

// A bee's wings: a buzzing saw through a band that opens and closes as it
// flies nearer and away.
Samples buzz(const Sweep& pitch, double length, double wobble, std::uint32_t seed) {
    Oscillator wing(Wave::Saw);
    Biquad band(Biquad::Mode::BandPass, 900.0, 1.2);
    Noise flutter(seed);
    Samples out(framesFor(length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double edge = std::min({1.0, t / 0.03, (length - t) / 0.08});
        const double swell = 0.75 + 0.25 * std::sin(2 * 3.14159265 * wobble * t);
        const double f = pitch.at(t) * (1.0 + 0.012 * flutter.white());
        out[i] = band.process(wing.next(f)) * static_cast<float>(std::max(0.0, edge) * swell);
    }
    return out;
}

}  // namespace

Samples renderSheepHungry() {
    Samples out;
    addAt(out, bleat(300.0, 0.55, 0.06, 1.0, 201), 0, 1.0f);
    addAt(out, bleat(280.0, 0.4, 0.07, 1.0, 202), framesFor(0.62), 0.8f);
    return out;
}

Samples renderSheepDie() {
    return renderCall(
        {.length = 1.1,
         .pitch = Sweep({{0.0, 320.0}, {0.2, 340.0}, {1.1, 170.0}}),
         .loudness = Sweep({{0.0, 0.0}, {0.05, 1.0}, {0.7, 0.7}, {1.1, 0.0}}, Shape::Linear),
         .vowels = {{0.0, Vowel::M}, {0.08, Vowel::E}, {0.6, Vowel::A}, {1.1, Vowel::U}},
         .formantScale = 1.0,
         .breath = 0.3,
         .roughness = 0.4,
         .vibrato = 0.08,
         .vibratoRate = 7.0,
         .seed = 211});
}

Samples renderShear() {
    // Two snips of the shears, then the soft fall of the fleece.
    Samples out;
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = framesFor(0.14 * i);
        addAt(out, noiseBurst(221 + i, Biquad(Biquad::Mode::HighPass, 3500.0, 0.9), 0.05, 0.012), at,
              0.8f);
        addAt(out, metalHit(2600.0 + 300.0 * i, 0.06, 223 + i), at, 0.35f);
    }
    addAt(out, noiseBurst(225, Biquad(Biquad::Mode::LowPass, 700.0, 0.7), 0.25, 0.08),
          framesFor(0.3), 0.5f);
    return out;
}

Samples renderGoatHungry() {
    // Higher and shakier than a sheep, and nasal.
    Samples out;
    addAt(out, bleat(430.0, 0.42, 0.12, 1.25, 231), 0, 1.0f);
    addAt(out, bleat(470.0, 0.3, 0.13, 1.25, 232), framesFor(0.5), 0.85f);
    addAt(out, bleat(410.0, 0.5, 0.12, 1.25, 233), framesFor(0.88), 0.9f);
    return out;
}

Samples renderGoatDie() {
    return renderCall(
        {.length = 0.95,
         .pitch = Sweep({{0.0, 480.0}, {0.15, 520.0}, {0.95, 230.0}}),
         .loudness = Sweep({{0.0, 0.0}, {0.04, 1.0}, {0.6, 0.75}, {0.95, 0.0}}, Shape::Linear),
         .vowels = {{0.0, Vowel::E}, {0.3, Vowel::A}, {0.95, Vowel::U}},
         .formantScale = 1.25,
         .breath = 0.3,
         .roughness = 0.5,
         .vibrato = 0.14,
         .vibratoRate = 10.0,
         .seed = 241});
}

Samples renderLayGoatMilk() {
    // A few quick squirts into a pail, and a small bell.
    Samples out;
    for (int i = 0; i < 3; ++i) {
        addAt(out, noiseBurst(251 + i, Biquad(Biquad::Mode::BandPass, 2200.0, 1.1), 0.06, 0.02),
              framesFor(0.09 * i), 0.7f);
    }
    addAt(out, bubble(700.0, 0.04), framesFor(0.3), 0.4f);
    addAt(out, metalHit(1500.0, 0.3, 255), framesFor(0.34), 0.35f);
    return out;
}

Samples renderBeeHungry() {
    // An impatient swarm: the buzz rises twice.
    return buzz(Sweep({{0.0, 210.0}, {0.35, 250.0}, {0.6, 215.0}, {0.9, 260.0}, {1.2, 220.0}}),
                1.2, 3.0, 261);
}

Samples renderBeeDie() {
    return buzz(Sweep({{0.0, 240.0}, {0.3, 230.0}, {0.9, 110.0}}), 0.9, 6.0, 271);
}

Samples renderLayHoney() {
    // Two slow drops of honey landing in the pot, over a short hum.
    Samples out = buzz(Sweep({{0.0, 230.0}, {0.3, 225.0}}), 0.3, 4.0, 281);
    scale(out, 0.45f);
    addAt(out, bubble(260.0, 0.09), framesFor(0.12), 0.8f);
    addAt(out, bubble(220.0, 0.11), framesFor(0.3), 0.8f);
    return out;
}

}  // namespace synth
