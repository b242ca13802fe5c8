/*
 * Sums five decaying sine partials into one note, then scales the sum by velocity and fades both
 * edges to avoid clicks.
 */
#include "bell.hpp"

#include <array>
#include <cmath>

#include "mixer.hpp"
#include "oscillator.hpp"

namespace synth {

Samples Bell::render(const NoteVoice& note) const {
    struct Partial {
        double ratio;
        float level;
        double decay;  // relative to the fundamental's
    };
    static constexpr std::array<Partial, 5> kPartials{{{1.0, 1.0f, 1.0},
                                                       {2.0, 0.45f, 0.6},
                                                       {2.76, 0.35f, 0.4},
                                                       {5.40, 0.18f, 0.25},
                                                       {8.93, 0.09f, 0.15}}};
    // Short notes still ring out: with a ring of 1.2 the clip lasts at least 1.92 s.
    const double length = std::max(note.duration, ring_ * 1.6);
    const std::size_t total = framesFor(length);
    Samples out(total, 0.0f);
    for (const Partial& p : kPartials) {
        const double f = note.frequency * p.ratio;
        // Partials too close to half the sample rate are dropped, since they could alias.
        if (f > kSampleRate * 0.45) continue;
        Oscillator osc(Wave::Sine);
        // Dividing by 4 brings the fundamental to about 2% after `ring` seconds.
        const double tau = ring_ * p.decay / 4.0;
        for (std::size_t i = 0; i < total; ++i)
            out[i] += p.level * osc.next(f) * static_cast<float>(std::exp(-timeOf(i) / tau));
    }
    // The partial levels add up to 2.07, so halving keeps the largest possible sum near the
    // velocity.
    for (float& v : out) v *= 0.5f * note.velocity;
    fadeEdges(out, 0.0008, 0.05);
    return out;
}

}  // namespace synth
