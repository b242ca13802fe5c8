/*
 * Renders one plucked note in stages. Filtered noise fills a delay line about one period long, a
 * comb sets the pick position, and the line then circulates through an averager, a loss gain and
 * an all-pass while its samples are written out. Body resonance, cuts, an optional click, velocity
 * and edge fades follow on the finished buffer. The noise is seeded from the note, so the same
 * note renders the same samples.
 */
#include "pluck_string.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "biquad.hpp"
#include "mixer.hpp"
#include "noise.hpp"
#include "one_pole.hpp"

namespace synth {

PluckTone PluckString::banjo() {
    return {.brightness = 0.85,
            .ring = 0.9,
            .pickPosition = 0.12,
            .bodyFrequency = 650.0,
            .bodyGainDb = 5.0,
            .snap = 0.15};
}

PluckTone PluckString::guitar() {
    return {.brightness = 0.45,
            .ring = 2.2,
            .pickPosition = 0.22,
            .bodyFrequency = 210.0,
            .bodyGainDb = 3.0,
            .snap = 0.0};
}

Samples PluckString::render(const NoteVoice& note) const {
    const double period = kSampleRate / note.frequency;
    // The two-point average in the loop adds half a sample of delay; an
    // all-pass takes up the remaining fraction so the note is in tune.
    const auto length = static_cast<std::size_t>(std::max(2.0, std::floor(period - 0.5)));
    // At 110 Hz the period is 400.91 samples: the line takes 400, the average 0.5 and the all-pass
    // the remaining 0.41. The floor of 0.01 keeps the coefficient below 1.
    const double fraction = std::max(0.01, period - 0.5 - static_cast<double>(length));
    const double apCoeff = (1.0 - fraction) / (1.0 + fraction);

    Noise noise(note.seed);
    // Harder plucks are brighter: with the guitar's 0.45 the cutoff runs from about 1211 Hz at
    // velocity 0 to 2123 Hz at velocity 1.
    OnePole pickTone(OnePole::Mode::LowPass, 300.0 + 9000.0 * tone_.brightness * tone_.brightness *
                                                         (0.5 + 0.5 * note.velocity));
    OnePole pickSoftness(OnePole::Mode::LowPass, 2000.0 + 8000.0 * tone_.brightness);
    std::vector<float> line(length);
    for (float& v : line) v = pickSoftness.process(pickTone.process(noise.white()));
    // Plucking away from the bridge cancels the harmonics with a node there.
    const auto pick = std::max<std::size_t>(
        1, static_cast<std::size_t>(tone_.pickPosition * static_cast<double>(length)));
    // A second buffer is needed because the comb reads line[i - pick] unmodified; working in place
    // would subtract values already combed.
    std::vector<float> shaped(length);
    for (std::size_t i = 0; i < length; ++i)
        shaped[i] = line[i] - (i >= pick ? line[i - pick] : 0.0f);
    // The averager and all-pass let a constant offset through unchanged, so one left in the line
    // would ring on with the note.
    float mean = 0.0f;
    for (float v : shaped) mean += v;
    mean /= static_cast<float>(length);
    for (std::size_t i = 0; i < length; ++i) line[i] = shaped[i] - mean;

    // Applied once per trip round the line, so after ring * frequency trips the product is 10^-3,
    // or -60 dB. For 2.2 seconds at 110 Hz that is 242 trips.
    const double ringGain = std::pow(10.0, -3.0 / (tone_.ring * note.frequency));
    // Once the gate closes, the same rule with 0.08 seconds stops the string well within the 0.25
    // second tail.
    const double dampedGain = std::pow(10.0, -3.0 / (0.08 * note.frequency));
    const double tail = 0.25;
    const std::size_t total = framesFor(note.duration + tail);
    const std::size_t gate = framesFor(note.duration);

    Samples out(total);
    std::size_t pos = 0;
    float previous = 0.0f;
    double apState = 0.0, apIn = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const float current = line[pos];
        const double loopGain = i < gate ? ringGain : dampedGain;
        const double averaged = 0.5 * (current + previous) * loopGain;
        // The all-pass needs the previous input and output, so both states are updated only after
        // this line.
        const double tuned = apCoeff * averaged + apIn - apCoeff * apState;
        apIn = averaged;
        apState = tuned;
        previous = current;
        line[pos] = static_cast<float>(tuned);
        pos = (pos + 1) % length;
        out[i] = current;
    }

    if (tone_.bodyFrequency > 0.0) {
        Biquad body(Biquad::Mode::Peak, tone_.bodyFrequency, 1.4, tone_.bodyGainDb);
        for (float& v : out) v = body.process(v);
    }
    // The first trip round the string is raw noise; a gentle top cut keeps
    // the pick from spiking far above the note that follows.
    Biquad lowCut(Biquad::Mode::HighPass, std::min(note.frequency * 0.7, 120.0), 0.7);
    Biquad topCut(Biquad::Mode::LowPass, 2500.0 + 8000.0 * tone_.brightness, 0.7);
    for (float& v : out) v = topCut.process(lowCut.process(v));
    // Added after the body and both cuts, so the click keeps treble that the top cut would dull.
    if (tone_.snap > 0.0) {
        // The metal click of a pick on a banjo string.
        Biquad click(Biquad::Mode::BandPass, 3500.0, 1.5);
        const std::size_t n = std::min(total, framesFor(0.012));
        for (std::size_t i = 0; i < n; ++i) {
            const double env = 1.0 - static_cast<double>(i) / static_cast<double>(n);
            out[i] += static_cast<float>(tone_.snap * env * env) * click.process(noise.white());
        }
    }
    // Velocity 0 still sounds at half level; it scales loudness here and brightness at the pick.
    const float level = 0.5f + 0.5f * note.velocity;
    for (float& v : out) v *= level;
    fadeEdges(out, 0.0015, 0.02);
    return out;
}

}  // namespace synth
