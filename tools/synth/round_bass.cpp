/*
 * Renders a note sample by sample from a sine and a low-passed saw that share one gliding pitch,
 * then applies envelope, velocity and edge fades. Velocity raises both the level and the opening
 * cutoff.
 */
#include "round_bass.hpp"

#include "adsr.hpp"
#include "biquad.hpp"
#include "mixer.hpp"
#include "oscillator.hpp"

namespace synth {

Samples RoundBass::render(const NoteVoice& note) const {
    const Adsr env(0.004, 0.45, 0.35, 0.09);
    const std::size_t total = framesFor(env.length(note.duration));
    Oscillator body(Wave::Sine);
    Oscillator bite(Wave::Saw);
    Biquad tone(Biquad::Mode::LowPass, 700.0, 0.9);
    Samples out(total);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = timeOf(i);
        // Starts 4% sharp and settles fast: after 12 ms the pitch is about 1.5% above the note.
        const double thump = 1.0 + 0.04 * std::exp(-t / 0.012);
        const double f = note.frequency * thump;
        // The saw's cutoff closes after the pluck, leaving the round body.
        tone.tune(250.0 + 1400.0 * std::exp(-t / 0.06) * note.velocity, 0.9);
        const float v = 0.8f * body.next(f) + 0.35f * tone.process(bite.next(f));
        out[i] = v * env.level(t, note.duration) * (0.55f + 0.45f * note.velocity);
    }
    fadeEdges(out, 0.001, 0.01);
    return out;
}

}  // namespace synth
