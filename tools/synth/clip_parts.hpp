// Small building blocks that several effect clips share: swept tones, noise
// bursts, knocks, bubbles and metal hits.
#pragma once

#include <cstdint>

#include "adsr.hpp"
#include "biquad.hpp"
#include "oscillator.hpp"
#include "sample_buffer.hpp"
#include "sweep.hpp"

namespace synth {

// A tone following `pitch` under `env`, held for `gate` seconds.
Samples sweptTone(Wave wave, const Sweep& pitch, const Adsr& env, double gate);

// Noise through `filter`, with a 1 ms attack and an exponential fall of time
// constant `decay`, lasting `length`.
Samples noiseBurst(std::uint32_t seed, Biquad filter, double length, double decay);

// A hollow knock: a resonator at `frequency` struck once, ringing for about
// `decay` seconds.
Samples knock(double frequency, double q, double decay);

// An air bubble: a short sine whose pitch rises as it surfaces.
Samples bubble(double frequency, double length);

// A struck metal part: inharmonic modes from `frequency` with a click.
Samples metalHit(double frequency, double ring, std::uint32_t seed);

// Scales every sample by `gain`.
void scale(Samples& s, float gain);

}  // namespace synth
