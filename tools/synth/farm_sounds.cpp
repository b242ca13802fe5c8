#include "farm_sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "bell.hpp"
#include "clip_parts.hpp"
#include "echo.hpp"
#include "mixer.hpp"
#include "noise.hpp"
#include "one_pole.hpp"

namespace synth {

Samples renderPlant() {
    // A soft pop into soil, then a little sparkle as the grass appears.
    Samples out = sweptTone(Wave::Sine, Sweep({{0.0, 520.0}, {0.05, 170.0}}),
                            Adsr(0.002, 0.06, 0.0, 0.03), 0.06);
    addAt(out, noiseBurst(201, Biquad(Biquad::Mode::LowPass, 1200.0, 0.7), 0.1, 0.02), 0, 0.5f);
    const std::array<double, 3> sparkle{2093.0, 2637.0, 3136.0};
    for (std::size_t i = 0; i < sparkle.size(); ++i)
        addAt(out, Bell(0.35).render({0, sparkle[i], 0.1, 0.8f, 1}),
              framesFor(0.07 + 0.05 * static_cast<double>(i)), 0.22f);
    return out;
}

Samples renderEmpty() {
    // A hollow tin bucket knocked with nothing in it, and a small rattle.
    Samples out = knock(240.0, 9.0, 0.32);
    addAt(out, knock(570.0, 12.0, 0.2), 0, 0.5f);
    addAt(out, noiseBurst(211, Biquad(Biquad::Mode::LowPass, 1200.0, 0.7), 0.05, 0.01), 0, 0.3f);
    addAt(out, knock(250.0, 9.0, 0.2), framesFor(0.12), 0.6f);
    OnePole dull(OnePole::Mode::LowPass, 1500.0);
    for (float& v : out) v = dull.process(v);
    return out;
}

Samples renderRefill() {
    // Water poured into a bucket: a hiss whose resonance rises as it fills,
    // and bubbles breaking the surface.
    const double length = 1.5;
    Noise noise(221);
    Biquad pour(Biquad::Mode::BandPass, 700.0, 2.5);
    OnePole body(OnePole::Mode::LowPass, 3000.0);
    const Sweep fill({{0.0, 550.0}, {length, 1300.0}});
    const Sweep level({{0.0, 0.0}, {0.08, 1.0}, {1.2, 0.9}, {length, 0.0}}, Sweep::Shape::Linear);
    Samples out(framesFor(length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        pour.tune(fill.at(t) * (1.0 + 0.08 * std::sin(2.0 * std::numbers::pi * 7.0 * t)), 2.5);
        const float n = noise.pink();
        out[i] =
            (0.8f * pour.process(n) + 0.15f * body.process(n)) * static_cast<float>(level.at(t));
    }
    for (int i = 0; i < 28; ++i) {
        const double at = 0.05 + (length - 0.25) * (0.5 + 0.5 * noise.white());
        const double f = 350.0 + 800.0 * (0.5 + 0.5 * noise.white()) + 300.0 * at;
        addAt(out, bubble(f, noise.range(0.015f, 0.04f)), framesFor(at), noise.range(0.15f, 0.35f));
    }
    out.resize(framesFor(length));
    return out;
}

Samples renderCageTap() {
    Samples out = metalHit(620.0, 0.3, 231);
    addAt(out, metalHit(1490.0, 0.15, 232), 0, 0.4f);
    return out;
}

Samples renderCageBreak() {
    // A crash, then bars and bolts falling and bouncing, lower and softer.
    Samples out = noiseBurst(241, Biquad(Biquad::Mode::HighPass, 2500.0, 0.7), 0.5, 0.12);
    scale(out, 0.5f);
    addAt(out, metalHit(540.0, 0.5, 242), 0, 1.0f);
    Noise scatter(243);
    double at = 0.06;
    for (int i = 0; i < 8; ++i) {
        at += 0.05 + 0.07 * (0.5 + 0.5 * scatter.white());
        const double f = 900.0 * std::pow(0.9, i) * (1.0 + 0.25 * scatter.white());
        const float gain = 0.75f * std::pow(0.82f, static_cast<float>(i));
        addAt(out, metalHit(f, 0.25, 250u + static_cast<std::uint32_t>(i)), framesFor(at), gain);
    }
    return out;
}

Samples renderHorn() {
    // "Honk-hooonk": two reeds a third apart sounding together, through the
    // horn's throaty resonance.
    const std::array<std::pair<double, double>, 2> honks{{{0.0, 0.16}, {0.24, 0.42}}};
    Samples out;
    for (const auto& [at, gate] : honks) {
        Oscillator low(Wave::Square);
        Oscillator high(Wave::Square);
        Biquad throat(Biquad::Mode::BandPass, 900.0, 1.2);
        Biquad edge(Biquad::Mode::LowPass, 3000.0, 0.7);
        const Adsr env(0.012, 0.05, 0.85, 0.04);
        Samples honk(framesFor(env.length(gate)));
        for (std::size_t i = 0; i < honk.size(); ++i) {
            const double t = timeOf(i);
            const double bend = 1.0 - 0.03 * std::exp(-t / 0.02);
            const float v = 0.5f * low.next(370.0 * bend) + 0.5f * high.next(466.0 * bend);
            honk[i] = edge.process(throat.process(v) + 0.25f * v) * env.level(t, gate);
        }
        addAt(out, honk, framesFor(at), 1.0f);
    }
    // The horn comes back faintly off the barn across the yard.
    out.resize(out.size() + framesFor(0.5), 0.0f);
    Echo yard(0.21, 0.25f, 2000.0);
    for (float& v : out) v += 0.3f * yard.process(v);
    return out;
}

Samples renderTruck() {
    // An old diesel pulling away: each cylinder firing is a thump with a
    // puff of exhaust noise, coming faster as the truck speeds up, then
    // fading as it leaves. The puffs carry it on small speakers that lose
    // the thumps.
    const double length = 2.0;
    const Sweep rpm({{0.0, 26.0}, {0.6, 28.0}, {1.4, 44.0}, {length, 50.0}});
    const Sweep level({{0.0, 0.0}, {0.25, 1.0}, {1.3, 1.0}, {length, 0.0}}, Sweep::Shape::Linear);
    Noise noise(261);
    Biquad exhaust(Biquad::Mode::LowPass, 600.0, 1.5);
    Biquad puff(Biquad::Mode::BandPass, 900.0, 1.2);
    Biquad body(Biquad::Mode::Peak, 220.0, 1.5, 3.0);
    Oscillator whine(Wave::Triangle);
    double phase = 0.0;
    Samples out(framesFor(length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double f = rpm.at(t);
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        // Every other firing is weaker, as uneven old cylinders are.
        const double cycle = std::fmod(phase * 2.0, 1.0);
        const double strength = phase < 0.5 ? 1.0 : 0.7;
        const double thump =
            cycle < 0.4 ? strength * std::sin(std::numbers::pi * cycle / 0.4) : 0.0;
        exhaust.tune(400.0 + 14.0 * f, 1.5);
        const float chug = exhaust.process(static_cast<float>(thump - 0.25));
        const float hiss = puff.process(noise.white()) * static_cast<float>(0.25 + thump);
        const float gears = 0.05f * whine.next(f * 16.0);
        out[i] = body.process(chug + 2.0f * hiss + gears) * static_cast<float>(level.at(t));
    }
    Biquad lowCut(Biquad::Mode::HighPass, 90.0, 0.7);
    for (float& v : out) v = lowCut.process(v);
    return out;
}

Samples renderFactory() {
    // Two chugs a second: a steam chuff with a clank, over a motor hum whose
    // partials all complete whole cycles in the second so the loop is seamless.
    const std::size_t frames = framesFor(1.0);
    Samples out(frames, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = timeOf(i);
        const double hum = std::sin(2.0 * std::numbers::pi * 100.0 * t) +
                           0.4 * std::sin(2.0 * std::numbers::pi * 200.0 * t) +
                           0.2 * std::sin(2.0 * std::numbers::pi * 300.0 * t);
        out[i] = static_cast<float>(0.03 * hum);
    }
    for (int beat = 0; beat < 2; ++beat) {
        const double at = 0.02 + 0.5 * beat;
        Samples chuff = noiseBurst(271u + static_cast<std::uint32_t>(beat),
                                   Biquad(Biquad::Mode::BandPass, 650.0, 1.5), 0.4, 0.07);
        addAt(out, chuff, framesFor(at), 0.9f);
        addAt(out,
              metalHit(beat == 0 ? 820.0 : 760.0, 0.18, 281u + static_cast<std::uint32_t>(beat)),
              framesFor(at + 0.11), 0.45f);
        addAt(out, knock(120.0, 4.0, 0.1), framesFor(at), 0.5f);
    }
    out.resize(frames);
    return out;
}

Samples renderAlarm() {
    // "Dee-daa, dee-daa": a soft two-tone siren over an animal about to
    // starve, urgent but not harsh among the farm's sounds.
    Samples out;
    const std::array<std::pair<double, double>, 4> tones{
        {{0.0, 988.0}, {0.18, 740.0}, {0.36, 988.0}, {0.54, 740.0}}};
    for (const auto& [at, f] : tones) {
        Samples tone = sweptTone(Wave::Triangle, Sweep({{0.0, f}, {0.16, f * 1.01}}),
                                 Adsr(0.01, 0.04, 0.8, 0.03), 0.15);
        OnePole soften(OnePole::Mode::LowPass, 2500.0);
        for (float& v : tone) v = soften.process(v);
        addAt(out, tone, framesFor(at), 0.7f);
    }
    return out;
}

}  // namespace synth
