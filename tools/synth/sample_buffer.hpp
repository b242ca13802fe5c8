// Sample storage shared by every stage of the synthesiser: mono clips and
// stereo music, as floats in [-1, 1] at one fixed rate.
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

inline constexpr double kSampleRate = 44100.0;

using Samples = std::vector<float>;

struct StereoBuffer {
    Samples left;
    Samples right;

    StereoBuffer() = default;
    explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
};

// Number of samples in `seconds`, rounded to the nearest frame.
inline std::size_t framesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

// Time in seconds of sample `index`.
inline double timeOf(std::size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

}  // namespace synth
