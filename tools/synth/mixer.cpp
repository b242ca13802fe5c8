/*
 * Sums voices into buffers and shapes clip edges in place. Both add functions accumulate onto what
 * the buffer already holds, so overlapping voices mix instead of replacing each other.
 */
#include "mixer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void addAt(Samples& dst, const Samples& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

void addWrapped(StereoBuffer& dst, const Samples& src, std::size_t offset, float gain, float pan) {
    const std::size_t n = dst.frames();
    if (n == 0) return;
    // The square root of two lets a centred voice pass at plain gain: pan 0 gives pi/4 and a
    // factor of 1.0 on both sides, while pan -1 gives 1.41 left and 0 right.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const auto gl = static_cast<float>(std::cos(angle) * std::numbers::sqrt2) * gain;
    const auto gr = static_cast<float>(std::sin(angle) * std::numbers::sqrt2) * gain;
    std::size_t pos = offset % n;
    for (float v : src) {
        dst.left[pos] += gl * v;
        dst.right[pos] += gr * v;
        if (++pos == n) pos = 0;
    }
}

void fadeEdges(Samples& s, double fadeIn, double fadeOut) {
    const std::size_t n = s.size();
    const std::size_t in = std::min(n, framesFor(fadeIn));
    const std::size_t out = std::min(n, framesFor(fadeOut));
    for (std::size_t i = 0; i < in; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(in);
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }
    // On a clip shorter than both fades together the two overlap and their factors multiply.
    for (std::size_t i = 0; i < out; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out);
        s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }
}

void trimTail(Samples& s, float threshold, double keep) {
    // Ends one past the last sample at or above the threshold. A clip wholly below it ends at 0
    // and keeps at most `keep` seconds.
    std::size_t last = s.size();
    while (last > 0 && std::fabs(s[last - 1]) < threshold) --last;
    s.resize(std::min(s.size(), last + framesFor(keep)));
}

}  // namespace synth
