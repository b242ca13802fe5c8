/*
 * Adds a sine, a quieter sine an octave up and band-passed noise, all under one envelope whose
 * length also sets the buffer size.
 */
#include "flute.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "adsr.hpp"
#include "biquad.hpp"
#include "mixer.hpp"
#include "noise.hpp"
#include "oscillator.hpp"

namespace synth {

Samples Flute::render(const NoteVoice& note) const {
    const Adsr env(0.05, 0.25, 0.8, 0.18);
    const std::size_t total = framesFor(env.length(note.duration));
    Oscillator tone(Wave::Sine);
    Oscillator octave(Wave::Sine);
    Noise noise(note.seed);
    Biquad breath(Biquad::Mode::BandPass, note.frequency * 2.0, 3.0);
    Samples out(total);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = timeOf(i);
        // Vibrato is off until 0.25 s and reaches its full 0.6% at 0.55 s; at 0.4 s it is 0.3%.
        const double depth = 0.006 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        const double f =
            note.frequency * (1.0 + depth * std::sin(2.0 * std::numbers::pi * 5.2 * t));
        // Breath gain starts at 0.6 and settles towards 0.1 as this term dies away.
        const float chiff = static_cast<float>(std::exp(-t / 0.04));
        const float v = tone.next(f) + 0.12f * octave.next(2.0 * f) +
                        (0.10f + 0.5f * chiff) * breath.process(noise.white());
        out[i] = v * env.level(t, note.duration) * note.velocity;
    }
    fadeEdges(out, 0.002, 0.01);
    return out;
}

}  // namespace synth
