/*
 * Builds each creature clip by layering voiced calls, filtered noise, swept tones, bubbles and
 * struck metal. A call is a set of contours handed to renderCall, and addAt places each layer at
 * an offset in frames, so times in seconds go through framesFor first. Noise seeds are fixed
 * numbers, and repeated clucks or stomps get different ones so that they are not exact copies.
 */
#include "animal_sounds.hpp"

#include <cmath>

#include "animal_call.hpp"
#include "bell.hpp"
#include "clip_parts.hpp"
#include "mixer.hpp"
#include "noise.hpp"
#include "one_pole.hpp"

namespace synth {

namespace {

using Shape = Sweep::Shape;

// One chicken "buk": a quick drop in pitch with the beak opening and closing.
Samples cluck(double pitch, double length, std::uint32_t seed) {
    // Contour times scale with the length, but the attack stays at 6 ms, so the length must exceed
    // 0.01 s to keep the loudness keys in order. A pitch of 520 over 0.07 s starts at 650 Hz,
    // passes 520 at 0.021 s and ends at 416.
    return renderCall(
        {.length = length,
         .pitch = Sweep({{0.0, pitch * 1.25}, {length * 0.3, pitch}, {length, pitch * 0.8}}),
         .loudness =
             Sweep({{0.0, 0.0}, {0.006, 1.0}, {length * 0.6, 0.7}, {length, 0.0}}, Shape::Linear),
         .vowels = {{0.0, Vowel::U}, {length * 0.35, Vowel::A}, {length, Vowel::O}},
         .formantScale = 1.7,
         .breath = 0.25,
         .roughness = 0.3,
         .seed = seed});
}

// A low stomp of a heavy paw on soil.
Samples stomp(std::uint32_t seed) {
    // Sustain is 0, so the decay does the shaping: by the end of the 0.1 s gate the tone is below
    // 1% and the release has almost nothing left to fade.
    Samples out = sweptTone(Wave::Sine, Sweep({{0.0, 90.0}, {0.08, 42.0}}),
                            Adsr(0.002, 0.09, 0.0, 0.03), 0.1);
    addAt(out, noiseBurst(seed, Biquad(Biquad::Mode::LowPass, 400.0, 0.7), 0.12, 0.03), 0, 0.6f);
    return out;
}

// A cow bell: two clanging square partials through a resonant band, the
// way the classic drum-machine cowbell is made.
Samples cowBell() {
    // The two pitches are close to a 3:2 ratio but not on it, which keeps the clang from fusing
    // into one clean note.
    Oscillator a(Wave::Square);
    Oscillator b(Wave::Square);
    Biquad band(Biquad::Mode::BandPass, 2000.0, 1.5);
    Samples out(framesFor(0.5));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // A 1 ms ramp avoids a click, then a fast and a slow decay add up. At 0.1 s the fast part
        // is down to about 0.025 while the slow part still holds 0.16, so the strike dies quickly
        // and the ring carries on.
        const double env =
            std::min(1.0, t / 0.001) * (0.7 * std::exp(-t / 0.03) + 0.3 * std::exp(-t / 0.16));
        // The envelope multiplies the filter's output, so it shapes the band's own ringing as
        // well.
        out[i] =
            band.process(0.5f * a.next(562.0) + 0.5f * b.next(845.0)) * static_cast<float>(env);
    }
    return out;
}

}  // namespace

Samples renderChickenHungry() {
    Samples out;
    addAt(out, cluck(520.0, 0.07, 101), 0, 0.8f);
    // The first cluck ends at 0.07 s and this one at 0.20 s, leaving short gaps before the long
    // call that runs from 0.27 to 0.49 s.
    addAt(out, cluck(560.0, 0.07, 102), framesFor(0.13), 0.9f);
    // Ending on a longer "ba-gawk".
    addAt(
        out,
        renderCall(
            {.length = 0.22,
             .pitch = Sweep({{0.0, 600.0}, {0.06, 820.0}, {0.22, 640.0}}),
             .loudness = Sweep({{0.0, 0.0}, {0.01, 1.0}, {0.16, 0.8}, {0.22, 0.0}}, Shape::Linear),
             .vowels = {{0.0, Vowel::O}, {0.06, Vowel::A}, {0.16, Vowel::E}, {0.22, Vowel::O}},
             .formantScale = 1.6,
             .breath = 0.2,
             .roughness = 0.35,
             .vibrato = 0.02,
             .vibratoRate = 18.0,
             .seed = 103}),
        framesFor(0.27), 1.0f);
    return out;
}

Samples renderChickenDie() {
    // The pitch jumps to its peak within 80 ms and then falls to less than a third of it. Giving
    // the same vowel at 0.1 and 0.45 s holds the mouth still while the pitch drops.
    return renderCall(
        {.length = 0.75,
         .pitch = Sweep({{0.0, 950.0}, {0.08, 1150.0}, {0.5, 520.0}, {0.75, 300.0}}),
         .loudness = Sweep({{0.0, 0.0}, {0.015, 1.0}, {0.45, 0.8}, {0.75, 0.0}}, Shape::Linear),
         .vowels = {{0.0, Vowel::E}, {0.1, Vowel::A}, {0.45, Vowel::A}, {0.75, Vowel::O}},
         .formantScale = 1.5,
         .breath = 0.3,
         .roughness = 0.55,
         .vibrato = 0.05,
         .vibratoRate = 11.0,
         .seed = 111});
}

Samples renderCowHungry() {
    // The call opens on M while loudness is still rising, so it begins as a hum and reaches full
    // level at 0.35 s, between U and O.
    return renderCall(
        {.length = 1.3,
         .pitch = Sweep({{0.0, 105.0}, {0.25, 128.0}, {0.8, 136.0}, {1.3, 110.0}}),
         .loudness =
             Sweep({{0.0, 0.0}, {0.12, 0.6}, {0.35, 1.0}, {1.0, 0.85}, {1.3, 0.0}}, Shape::Linear),
         .vowels =
             {{0.0, Vowel::M}, {0.2, Vowel::U}, {0.45, Vowel::O}, {0.8, Vowel::A}, {1.3, Vowel::O}},
         .formantScale = 0.8,
         .breath = 0.12,
         .roughness = 0.2,
         .vibrato = 0.01,
         .vibratoRate = 5.0,
         .seed = 121});
}

Samples renderCowDie() {
    // Pitch sinks from 124 to 68 Hz over the last 1.4 s, and loudness already falls from 0.4 s on,
    // so the voice weakens as it drops.
    return renderCall(
        {.length = 1.7,
         .pitch = Sweep({{0.0, 118.0}, {0.3, 124.0}, {1.7, 68.0}}),
         .loudness =
             Sweep({{0.0, 0.0}, {0.15, 0.8}, {0.4, 1.0}, {1.2, 0.6}, {1.7, 0.0}}, Shape::Linear),
         .vowels = {{0.0, Vowel::M}, {0.25, Vowel::O}, {0.7, Vowel::A}, {1.7, Vowel::U}},
         .formantScale = 0.75,
         .breath = 0.18,
         .roughness = 0.3,
         .vibrato = 0.02,
         .vibratoRate = 4.0,
         .seed = 131});
}

Samples renderLayEgg() {
    // The plop: a rising bubble over a soft thud on the straw.
    Samples out = bubble(320.0, 0.07);
    // The thud falls from 160 to 80 Hz while the bubble above it climbs from 320 towards 704 Hz;
    // the opposite motion keeps the two layers apart.
    addAt(out,
          sweptTone(Wave::Sine, Sweep({{0.0, 160.0}, {0.05, 80.0}}), Adsr(0.002, 0.05, 0.0, 0.02),
                    0.05),
          0, 0.7f);
    // The clucks wait until the plop is over: the bubble lasts 0.07 s and the first cluck starts
    // at 0.16 s.
    addAt(out, cluck(600.0, 0.08, 141), framesFor(0.16), 0.6f);
    addAt(out, cluck(640.0, 0.09, 142), framesFor(0.28), 0.7f);
    return out;
}

Samples renderLayMilk() {
    Samples out;
    // Splash: a noisy slosh with a few bubbles breaking the surface.
    addAt(out, noiseBurst(151, Biquad(Biquad::Mode::BandPass, 1400.0, 0.8), 0.3, 0.07), 0, 0.8f);
    Noise jitter(152);
    for (int i = 0; i < 6; ++i) {
        // With jitter between -1 and 1, the first bubble starts 0.01 to 0.03 s in. The 0.02 s lead
        // must stay larger than the jitter depth, or the offset could turn negative. Steps of 35
        // ms against 10 ms of jitter also keep the bubbles in order.
        const double at = 0.02 + 0.035 * i + 0.01 * jitter.white();
        addAt(out, bubble(500.0 + 500.0 * (0.5 + 0.5 * jitter.white()), 0.035), framesFor(at),
              0.35f);
    }
    // The bell enters at 0.18 s, over the end of the splash and the last bubbles, and sets the
    // clip's end at 0.68 s.
    addAt(out, cowBell(), framesFor(0.18), 0.7f);
    return out;
}

Samples renderBearWalk() {
    Samples out;
    addAt(out, stomp(161), 0, 0.55f);
    addAt(out, stomp(162), framesFor(0.42), 0.5f);
    // The growl runs from 0.08 to 0.88 s, so the second stomp at 0.42 s lands underneath it near
    // its loudest point.
    addAt(out,
          renderCall(
              {.length = 0.8,
               .pitch = Sweep({{0.0, 78.0}, {0.3, 92.0}, {0.8, 70.0}}),
               .loudness = Sweep({{0.0, 0.0}, {0.1, 0.8}, {0.45, 1.0}, {0.8, 0.0}}, Shape::Linear),
               .vowels = {{0.0, Vowel::U}, {0.35, Vowel::O}, {0.8, Vowel::U}},
               .formantScale = 0.85,
               .breath = 0.3,
               .roughness = 0.9,
               .seed = 163}),
          framesFor(0.08), 1.0f);
    return out;
}

Samples renderBearCaught() {
    Samples out = renderCall(
        {.length = 0.8,
         .pitch = Sweep({{0.0, 120.0}, {0.15, 165.0}, {0.8, 85.0}}),
         .loudness = Sweep({{0.0, 0.0}, {0.05, 1.0}, {0.5, 0.8}, {0.8, 0.0}}, Shape::Linear),
         .vowels = {{0.0, Vowel::O}, {0.15, Vowel::A}, {0.8, Vowel::O}},
         .formantScale = 0.65,
         .breath = 0.35,
         .roughness = 1.0,
         .seed = 171});
    // Muffled: the roar comes from inside the cage.
    OnePole muffle(OnePole::Mode::LowPass, 900.0);
    // The filter has to run before the lock is added, or the clicks and the ring would be muffled
    // along with the roar.
    for (float& v : out) v = muffle.process(v);
    // The lock: two sharp clicks and a small ring of the latch.
    const std::size_t lock = framesFor(0.82);
    // The lock starts 20 ms after the 0.8 s roar has ended, so the first click stands clear of it.
    addAt(out, noiseBurst(172, Biquad(Biquad::Mode::BandPass, 3200.0, 2.0), 0.012, 0.0015), lock,
          0.9f);
    addAt(out, noiseBurst(173, Biquad(Biquad::Mode::BandPass, 2600.0, 2.0), 0.015, 0.002),
          lock + framesFor(0.045), 1.0f);
    // The ring shares its start frame with the second click, so the two are heard as one latch
    // closing.
    addAt(out, metalHit(1800.0, 0.25, 174), lock + framesFor(0.045), 0.4f);
    return out;
}

}  // namespace synth
