#include "noise.hpp"

namespace synth {

float Noise::white() {
    // xorshift32: tiny, fast and plenty random for audio.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::pink() {
    // Paul Kellet's economy filter bank over white noise.
    const float w = white();
    b0_ = 0.99886f * b0_ + w * 0.0555179f;
    b1_ = 0.99332f * b1_ + w * 0.0750759f;
    b2_ = 0.96900f * b2_ + w * 0.1538520f;
    b3_ = 0.86650f * b3_ + w * 0.3104856f;
    b4_ = 0.55000f * b4_ + w * 0.5329522f;
    b5_ = -0.7616f * b5_ - w * 0.0168980f;
    const float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
    b6_ = w * 0.115926f;
    return out * 0.11f;
}

float Noise::brown() {
    // Leaky so it cannot wander off into a DC offset.
    brown_ = 0.996f * brown_ + 0.06f * white();
    return brown_ * 2.5f;
}

float Noise::range(float lo, float hi) {
    return lo + (hi - lo) * (white() * 0.5f + 0.5f);
}

}  // namespace synth
