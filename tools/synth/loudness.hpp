// Level measurement and matching. Clips are matched on a rough perceived
// loudness (bass discounted, presence favoured, silence gated out) so a moo
// and a click sit at the same level in the game; music is matched on RMS.
#pragma once

#include "sample_buffer.hpp"

namespace synth {

float toDb(float linear);
float fromDb(float db);

float peakOf(const Samples& s);
float rmsOf(const Samples& s);
float rmsOf(const StereoBuffer& s);

// Weighted, gated level in dBFS: the power of the 20 ms windows that are
// within 30 dB of the loudest one.
float loudnessOf(const Samples& s);

// Scales the clip to `targetDb` loudness and limits its peaks to `ceilingDb`.
// A very peaky clip is pushed a little further into the limiter to make up
// for what limiting took, but never more than a few dB.
void matchLoudness(Samples& s, float targetDb, float ceilingDb);

// Scales a music loop to `targetDb` RMS and limits it to `ceilingDb`,
// treating the buffer as circular.
void matchRms(StereoBuffer& s, float targetDb, float ceilingDb);

}  // namespace synth
