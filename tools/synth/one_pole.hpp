// One-pole low- or high-pass filter: a gentle 6 dB/octave slope for taming
// brightness or clearing rumble. The cutoff may change every sample.
#pragma once

namespace synth {

class OnePole {
public:
    enum class Mode { LowPass, HighPass };

    OnePole(Mode mode, double cutoff) : mode_(mode) { setCutoff(cutoff); }

    void setCutoff(double cutoff);
    float process(float in);

private:
    Mode mode_;
    float coeff_ = 0.0f;
    float state_ = 0.0f;
};

}  // namespace synth
