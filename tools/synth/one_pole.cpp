/*
 * Smooths the input by moving a running state a fraction of the way towards each sample; that
 * state is the low-pass output, and what remains of the input is the high-pass.
 */
#include "one_pole.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sample_buffer.hpp"

namespace synth {

void OnePole::setCutoff(double cutoff) {
    const double fc = std::clamp(cutoff, 1.0, kSampleRate * 0.49);
    coeff_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * fc / kSampleRate));
}

float OnePole::process(float in) {
    state_ += coeff_ * (in - state_);
    return mode_ == Mode::LowPass ? state_ : in - state_;
}

}  // namespace synth
