/*
 * Runs a second-order recursive filter. Tuning turns frequency, Q and gain into coefficients for
 * the mode fixed at construction, and processing applies them to the current input and the last
 * two inputs and outputs. Tuning leaves that history alone, so a sweep continues smoothly, while a
 * reset clears the history and keeps the coefficients.
 */
#include "biquad.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sample_buffer.hpp"

namespace synth {

Biquad::Biquad(Mode mode, double frequency, double q, double gainDb) : mode_(mode) {
    tune(frequency, q, gainDb);
}

void Biquad::tune(double frequency, double q, double gainDb) {
    // The clamp keeps the angle strictly between 0 and pi, so alpha stays positive; the floor on Q
    // below prevents a division by zero.
    const double f = std::clamp(frequency, 10.0, kSampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * f / kSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    // The divisor is 40 because the peak's centre gain is a squared: 6 dB gives a = 1.41 and a
    // gain of about 2.
    const double a = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (mode_) {
        case Mode::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Mode::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Mode::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Mode::Peak:
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        case Mode::HighShelf: {
            const double s = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) + (a - 1) * cw + s);
            b1 = -2 * a * ((a - 1) + (a + 1) * cw);
            b2 = a * ((a + 1) + (a - 1) * cw - s);
            a0 = (a + 1) - (a - 1) * cw + s;
            a1 = 2 * ((a - 1) - (a + 1) * cw);
            a2 = (a + 1) - (a - 1) * cw - s;
            break;
        }
    }
    // Dividing by a0 here spares process a division per sample.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float in) {
    const double x = in;
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values must move first, or both slots would hold the newest one.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
}

void Biquad::reset() {
    x1_ = x2_ = y1_ = y2_ = 0;
}

}  // namespace synth
