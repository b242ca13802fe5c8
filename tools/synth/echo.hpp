// A single-tap feedback echo whose repeats darken, like a shout across a
// yard. Used sparingly on clips that need a sense of space.
#pragma once

#include <cstddef>
#include <vector>

#include "one_pole.hpp"

namespace synth {

class Echo {
public:
    // `delay` in seconds; `feedback` below 1; `tone` is the low-pass cutoff
    // applied to every repeat.
    Echo(double delay, float feedback, double tone = 3000.0);

    // Returns the echoes only (no dry signal).
    float process(float in);

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float feedback_;
    OnePole tone_;
};

}  // namespace synth
