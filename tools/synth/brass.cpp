/*
 * Renders a note from two detuned saws through a low-pass whose cutoff follows the envelope, with
 * a pitch scoop at the start and a vibrato that arrives later.
 */
#include "brass.hpp"

#include <cmath>
#include <numbers>

#include "adsr.hpp"
#include "biquad.hpp"
#include "mixer.hpp"
#include "oscillator.hpp"

namespace synth {

Samples Brass::render(const NoteVoice& note) const {
    const Adsr env(0.03, 0.2, 0.75, 0.12);
    const std::size_t total = framesFor(env.length(note.duration));
    Oscillator a(Wave::Saw);
    // The phase offset stops both saws from jumping together at the start; the second also runs
    // 0.3% sharp, beating about 1.3 times a second at 440 Hz.
    Oscillator b(Wave::Saw, 0.37);
    Biquad tone(Biquad::Mode::LowPass, 1000.0, 1.2);
    Samples out(total);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = timeOf(i);
        // Starts 3% flat and closes most of that within 0.1 s.
        const double scoop = 1.0 - 0.03 * std::exp(-t / 0.03);
        const double vib =
            1.0 + 0.004 * std::sin(2.0 * std::numbers::pi * 5.5 * t) * std::min(1.0, t / 0.4);
        const double f = note.frequency * scoop * vib;
        // The cutoff runs from 1.5 times the note at silence to 6.5 times at full level and
        // velocity.
        const float level = env.level(t, note.duration);
        // Brighter as it gets louder, as a real horn does.
        tone.tune(note.frequency * (1.5 + 5.0 * level * note.velocity), 1.2);
        out[i] = tone.process(0.5f * a.next(f) + 0.5f * b.next(f * 1.003)) * level * note.velocity;
    }
    fadeEdges(out, 0.002, 0.01);
    return out;
}

}  // namespace synth
