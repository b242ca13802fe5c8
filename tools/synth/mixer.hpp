// Placing rendered voices into longer buffers, and shaping clip edges.
#pragma once

#include <cstddef>

#include "sample_buffer.hpp"

namespace synth {

// Adds `src` × `gain` into `dst` starting at `offset`, growing `dst` to fit.
void addAt(Samples& dst, const Samples& src, std::size_t offset, float gain = 1.0f);

// Adds a mono voice into a loop at `offset` with equal-power `pan` in
// [-1, 1]. Whatever runs past the end wraps to the start, so ringing notes
// at the end of a loop sound on under its first bar.
void addWrapped(StereoBuffer& dst, const Samples& src, std::size_t offset, float gain, float pan);

// Raised-cosine fades over the first `fadeIn` and last `fadeOut` seconds, so
// a clip starts and ends at exactly zero without a click.
void fadeEdges(Samples& s, double fadeIn, double fadeOut);

// Drops the trailing stretch that stays below `threshold`, leaving `keep`
// seconds of it for the fade.
void trimTail(Samples& s, float threshold, double keep = 0.01);

}  // namespace synth
