/*
 * Turns one note into a mono drum hit, choosing a synthesis recipe from the note's pitch. The
 * recipes are a swept sine, a resonator struck by a short pulse, and filtered white noise under a
 * decaying envelope. Each render call builds its own oscillator, noise source and filters, so no
 * state passes from one hit to the next. Whichever recipe runs, its buffer goes through the same
 * edge fade before it is returned.
 */
#include "drum_kit.hpp"

#include <algorithm>
#include <cmath>

#include "biquad.hpp"
#include "mixer.hpp"
#include "noise.hpp"
#include "oscillator.hpp"
#include "sweep.hpp"

namespace synth {

namespace {

Samples kick(float velocity) {
    const Sweep pitch({{0.0, 140.0}, {0.05, 60.0}, {0.3, 48.0}});
    Oscillator osc(Wave::Sine);
    // The envelope is still near exp(-0.35 / 0.09), about 0.02, where the buffer ends; the fade in
    // render covers that cut.
    Samples out(framesFor(0.35));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] = osc.next(pitch.at(t)) * static_cast<float>(std::exp(-t / 0.09)) * velocity;
    }
    return out;
}

// Filtered noise with a fast attack and an exponential fall.
Samples noiseHit(Noise& noise, Biquad filter, double length, double decay, float velocity) {
    Samples out(framesFor(length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // A 2 ms linear ramp, held at 1 by the min, multiplies the fall, so the first sample is
        // silent.
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay);
        out[i] = filter.process(noise.white()) * static_cast<float>(env) * velocity;
    }
    return out;
}

Samples woodBlock(double frequency, float velocity) {
    Biquad ring(Biquad::Mode::BandPass, frequency, 18.0);
    Samples out(framesFor(0.12));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The pulse lasts three samples; after that the input is zero and the filter rings by
        // itself.
        const float impulse = i < 3 ? 1.0f : 0.0f;
        out[i] = ring.process(impulse) * 12.0f * velocity;
    }
    return out;
}

}  // namespace

Samples DrumKit::render(const NoteVoice& note) const {
    Noise noise(note.seed);
    const float v = note.velocity;
    Samples out;
    switch (note.pitch) {
        case drum::kKick:
            out = kick(v);
            break;
        case drum::kBrush:
            out =
                noiseHit(noise, Biquad(Biquad::Mode::BandPass, 2500.0, 0.6), 0.25, 0.07, v * 0.8f);
            break;
        case drum::kRim:
            out = woodBlock(1700.0, v * 0.7f);
            break;
        case drum::kHat:
            out =
                noiseHit(noise, Biquad(Biquad::Mode::HighPass, 7000.0, 0.7), 0.08, 0.018, v * 0.6f);
            break;
        case drum::kOpenHat:
            out =
                noiseHit(noise, Biquad(Biquad::Mode::HighPass, 6500.0, 0.7), 0.35, 0.11, v * 0.5f);
            break;
        case drum::kShaker: {
            // A shaker swells a little before it falls.
            out =
                noiseHit(noise, Biquad(Biquad::Mode::BandPass, 6000.0, 1.2), 0.09, 0.03, v * 0.7f);
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] *= static_cast<float>(std::min(1.0, timeOf(i) / 0.015));
            break;
        }
        case drum::kWoodBlock:
            out = woodBlock(900.0, v);
            break;
        default:
            // A pitch with no drum of its own plays a tuned block, so 69 rings at 440 Hz.
            out = woodBlock(frequencyOf(note.pitch), v);
            break;
    }
    fadeEdges(out, 0.0003, 0.01);
    return out;
}

}  // namespace synth
