#include "adsr.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

float Adsr::held(double t) const {
    if (t < attack_) return static_cast<float>(t / attack_);
    const double d = t - attack_;
    if (decay_ <= 0.0) return static_cast<float>(sustain_);
    // Exponential fall towards sustain, reaching it closely after `decay_`.
    return static_cast<float>(sustain_ + (1.0 - sustain_) * std::exp(-5.0 * d / decay_));
}

float Adsr::level(double t, double gate) const {
    if (t < 0.0) return 0.0f;
    if (t < gate) return held(t);
    const double r = t - gate;
    if (release_ <= 0.0 || r >= release_) return 0.0f;
    // Releases from wherever the note was, with a linear tail to reach zero
    // exactly so the note never ends on a step.
    const double from = held(gate);
    const double x = r / release_;
    return static_cast<float>(from * std::exp(-4.0 * x) * (1.0 - x));
}

}  // namespace synth
