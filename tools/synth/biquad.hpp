// Second-order filter section with the usual audio shapes. The resonant band
// pass gives animal calls and metal their ringing; low pass with Q gives the
// brass and engine growl. Coefficients may be re-tuned between samples.
#pragma once

namespace synth {

class Biquad {
public:
    enum class Mode { LowPass, HighPass, BandPass, Peak, HighShelf };

    // `gainDb` is used only by Peak and HighShelf. BandPass has unity gain at
    // its centre.
    Biquad(Mode mode, double frequency, double q, double gainDb = 0.0);

    void tune(double frequency, double q, double gainDb = 0.0);
    float process(float in);
    void reset();

private:
    Mode mode_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace synth
