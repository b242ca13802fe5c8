/*
 * Delays a signal through a circular buffer, mixing a filtered, weakened copy of each output back
 * in.
 */
#include "echo.hpp"

#include <cassert>

#include "sample_buffer.hpp"

namespace synth {

Echo::Echo(double delay, float feedback, double tone)
    : line_(framesFor(delay), 0.0f), feedback_(feedback), tone_(OnePole::Mode::LowPass, tone) {
    assert(!line_.empty());
    assert(feedback < 1.0f);
}

float Echo::process(float in) {
    const float out = line_[pos_];
    // The old sample must be read before this line, which reuses its slot.
    line_[pos_] = in + feedback_ * tone_.process(out);
    pos_ = (pos_ + 1) % line_.size();
    return out;
}

}  // namespace synth
