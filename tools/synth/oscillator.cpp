#include "oscillator.hpp"

#include <cmath>
#include <numbers>

#include "sample_buffer.hpp"

namespace synth {

namespace {

// Residual of a band-limited step at phase `t` for a phase increment `dt`.
double polyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

float Oscillator::next(double frequency) {
    const double dt = std::fabs(frequency) / kSampleRate;
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Wave::Saw:
            value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
            break;
        case Wave::Triangle:
            // Its harmonics fall with the square of their number, so the
            // plain shape is already clean enough.
            value = 4.0 * std::fabs(phase_ - 0.5) - 1.0;
            break;
        case Wave::Square:
            value = phase_ < width_ ? 1.0 : -1.0;
            value += polyBlep(phase_, dt);
            value -= polyBlep(wrap(phase_ - width_ + 1.0), dt);
            break;
    }
    phase_ = wrap(phase_ + dt);
    return static_cast<float>(value);
}

}  // namespace synth
