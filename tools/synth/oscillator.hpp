// A phase-accumulating oscillator. Saw and square are band-limited with
// polyBLEP corrections so high notes and sweeps do not alias into hiss.
#pragma once

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}

    // Advances one sample at `frequency` Hz and returns the value in [-1, 1].
    float next(double frequency);

    // Pulse width of the square wave, 0.5 for a plain square.
    void setPulseWidth(double width) { width_ = width; }
    void setPhase(double phase) { phase_ = phase; }

private:
    Wave wave_;
    double phase_ = 0.0;
    double width_ = 0.5;
};

}  // namespace synth
