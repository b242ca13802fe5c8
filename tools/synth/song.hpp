// Renders a score into a stereo loop that repeats without a seam: notes and
// the room's tail that ring past the last bar are folded back under the
// first, and levels are set on the loop as a circle.
#pragma once

#include "music_score.hpp"
#include "sample_buffer.hpp"

namespace synth {

// `rmsDb` is the loop's target RMS level and `ceilingDb` its peak limit.
StereoBuffer renderLoop(const Score& score, float rmsDb, float ceilingDb);

}  // namespace synth
