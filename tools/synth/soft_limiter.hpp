// Keeps peaks under a ceiling without audible distortion: a look-ahead gain
// curve that dips smoothly before each peak and recovers slowly after it.
// Whole buffers are processed at once since everything renders offline.
#pragma once

#include "sample_buffer.hpp"

namespace synth {

class SoftLimiter {
public:
    // `ceiling` is a linear peak level; `lookahead` and `release` in seconds.
    explicit SoftLimiter(float ceiling, double lookahead = 0.002, double release = 0.08)
        : ceiling_(ceiling), lookahead_(lookahead), release_(release) {}

    void process(Samples& mono) const;
    // Both channels share one gain curve so the stereo image holds still.
    // With `loop` set the buffer is treated as circular, so a peak near the
    // end is anticipated at the start and the seam stays smooth.
    void process(StereoBuffer& stereo, bool loop) const;

private:
    Samples gainCurve(const Samples& peaks, bool loop) const;

    float ceiling_;
    double lookahead_;
    double release_;
};

}  // namespace synth
