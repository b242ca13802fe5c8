/*
 * Sums two saws, detuned 0.4 percent up and down, with a triangle at the undetuned pitch, then
 * low-passes the mix and shapes it with the envelope, one sample at a time.
 */
#include "soft_pad.hpp"

#include <cmath>
#include <numbers>

#include "adsr.hpp"
#include "biquad.hpp"
#include "mixer.hpp"
#include "oscillator.hpp"

namespace synth {

Samples SoftPad::render(const NoteVoice& note) const {
    const Adsr env(0.35, 0.6, 0.75, 0.9);
    const std::size_t total = framesFor(env.length(note.duration));
    // The seed picks a start phase in steps of 1/97: seed 100 gives 3/97 for one saw and 94/97 for
    // the other.
    const double phase = static_cast<double>(note.seed % 97) / 97.0;
    Oscillator a(Wave::Saw, phase);
    Oscillator b(Wave::Saw, 1.0 - phase);
    Oscillator sub(Wave::Triangle);
    Biquad tone(Biquad::Mode::LowPass, 900.0, 0.6);
    Samples out(total);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = timeOf(i);
        const double drift = 1.0 + 0.0012 * std::sin(2.0 * std::numbers::pi * 0.3 * t);
        const double f = note.frequency * drift;
        const float raw = 0.5f * a.next(f * 1.004) + 0.5f * b.next(f * 0.996) + 0.4f * sub.next(f);
        out[i] = tone.process(raw) * env.level(t, note.duration) * note.velocity;
    }
    fadeEdges(out, 0.002, 0.02);
    return out;
}

}  // namespace synth
