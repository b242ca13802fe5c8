#include "lakeside_sounds.hpp"

#include <algorithm>
#include <cmath>

#include "animal_call.hpp"
#include "biquad.hpp"
#include "clip_parts.hpp"
#include "mixer.hpp"

namespace synth {

namespace {

using Shape = Sweep::Shape;

// One honk: a short, nasal, brassy "ah-unk" that breaks upward at its start.
Samples honk(double pitch, double length, std::uint32_t seed) {
    return renderCall(
        {.length = length,
         .pitch = Sweep({{0.0, pitch * 0.8}, {length * 0.25, pitch * 1.1}, {length, pitch * 0.95}}),
         .loudness =
             Sweep({{0.0, 0.0}, {0.02, 1.0}, {length * 0.7, 0.85}, {length, 0.0}}, Shape::Linear),
         .vowels = {{0.0, Vowel::A}, {length * 0.5, Vowel::E}, {length, Vowel::M}},
         .formantScale = 1.35,
         .breath = 0.15,
         .roughness = 0.55,
         .vibrato = 0.02,
         .vibratoRate = 12.0,
         .seed = seed});
}

}  // namespace

Samples renderGooseHungry() {
    // Three impatient honks, the last one longest.
    Samples out;
    addAt(out, honk(360.0, 0.18, 301), 0, 1.0f);
    addAt(out, honk(380.0, 0.16, 302), framesFor(0.24), 0.9f);
    addAt(out, honk(350.0, 0.3, 303), framesFor(0.48), 1.0f);
    return out;
}

Samples renderGooseDie() {
    return renderCall(
        {.length = 0.9,
         .pitch = Sweep({{0.0, 400.0}, {0.12, 430.0}, {0.9, 180.0}}),
         .loudness = Sweep({{0.0, 0.0}, {0.03, 1.0}, {0.55, 0.7}, {0.9, 0.0}}, Shape::Linear),
         .vowels = {{0.0, Vowel::A}, {0.4, Vowel::O}, {0.9, Vowel::U}},
         .formantScale = 1.35,
         .breath = 0.3,
         .roughness = 0.6,
         .vibrato = 0.05,
         .vibratoRate = 8.0,
         .seed = 311});
}

Samples renderLayFeather() {
    // A flap of wings, then a feather sailing down with a light airy hiss.
    Samples out;
    for (int i = 0; i < 2; ++i) {
        addAt(out,
              noiseBurst(321u + static_cast<std::uint32_t>(i),
                         Biquad(Biquad::Mode::BandPass, 900.0, 0.8), 0.09, 0.03),
              framesFor(0.1 * i), 0.7f);
    }
    addAt(out, noiseBurst(325, Biquad(Biquad::Mode::HighPass, 4000.0, 0.7), 0.45, 0.18),
          framesFor(0.2), 0.35f);
    addAt(out,
          sweptTone(Wave::Sine, Sweep({{0.0, 1400.0}, {0.35, 900.0}}), Adsr(0.05, 0.1, 0.5, 0.15),
                    0.3),
          framesFor(0.22), 0.18f);
    return out;
}

Samples renderChurn() {
    // The dasher plunged three times through cream: a wooden thump and a slosh.
    Samples out;
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = framesFor(0.26 * i);
        addAt(out, knock(160.0 - 10.0 * i, 5.0, 0.12), at, 0.8f);
        addAt(out,
              noiseBurst(331u + static_cast<std::uint32_t>(i),
                         Biquad(Biquad::Mode::LowPass, 900.0, 0.9), 0.18, 0.06),
              at + framesFor(0.03), 0.55f);
        addAt(out, bubble(420.0 + 40.0 * i, 0.05), at + framesFor(0.1), 0.3f);
    }
    return out;
}

Samples renderOven() {
    // The oven door clanks shut, the fire roars up, and a little timer dings.
    Samples out;
    addAt(out, metalHit(520.0, 0.2, 341), 0, 0.6f);
    addAt(out, knock(110.0, 3.0, 0.12), 0, 0.5f);
    addAt(out, noiseBurst(343, Biquad(Biquad::Mode::LowPass, 600.0, 0.7), 0.5, 0.2),
          framesFor(0.08), 0.6f);
    addAt(out, metalHit(2100.0, 0.5, 345), framesFor(0.5), 0.3f);
    return out;
}

Samples renderHoneyBakery() {
    // Honey poured over the batter in slow drops, then the oven door shut.
    Samples out;
    addAt(out, bubble(300.0, 0.1), 0, 0.8f);
    addAt(out, bubble(250.0, 0.12), framesFor(0.16), 0.8f);
    addAt(out, metalHit(480.0, 0.18, 347), framesFor(0.36), 0.55f);
    addAt(out, knock(100.0, 3.0, 0.12), framesFor(0.36), 0.5f);
    addAt(out, noiseBurst(349, Biquad(Biquad::Mode::LowPass, 550.0, 0.7), 0.4, 0.16),
          framesFor(0.42), 0.5f);
    return out;
}

Samples renderPieShop() {
    // A rolling pin over the board twice, then the crust pressed into its dish.
    Samples out;
    for (int i = 0; i < 2; ++i) {
        addAt(out,
              noiseBurst(351u + static_cast<std::uint32_t>(i),
                         Biquad(Biquad::Mode::BandPass, 350.0, 1.2), 0.28, 0.12),
              framesFor(0.3 * i), 0.75f);
        addAt(out, knock(240.0, 6.0, 0.05), framesFor(0.3 * i), 0.3f);
    }
    addAt(out, knock(320.0, 4.0, 0.1), framesFor(0.64), 0.7f);
    addAt(out, metalHit(1700.0, 0.25, 355), framesFor(0.66), 0.2f);
    return out;
}

Samples renderToyMaker() {
    // Scissors snip, then a toy's squeak rising and falling: a teddy on its way.
    Samples out;
    addAt(out, noiseBurst(361, Biquad(Biquad::Mode::HighPass, 3200.0, 0.9), 0.05, 0.012), 0, 0.7f);
    addAt(out, metalHit(2800.0, 0.05, 362), 0, 0.3f);
    addAt(out,
          sweptTone(Wave::Triangle, Sweep({{0.0, 900.0}, {0.08, 1500.0}, {0.16, 1100.0}}),
                    Adsr(0.01, 0.03, 0.7, 0.04), 0.16),
          framesFor(0.18), 0.5f);
    addAt(out,
          sweptTone(Wave::Triangle, Sweep({{0.0, 1000.0}, {0.08, 1700.0}, {0.18, 1200.0}}),
                    Adsr(0.01, 0.03, 0.7, 0.05), 0.18),
          framesFor(0.42), 0.5f);
    return out;
}

}  // namespace synth
