/*
 * Turns peaks down ahead of time instead of clipping them. Each sample's required gain is spread
 * to its neighbours by a sliding minimum, smoothed by a box average, and then held back by a slow
 * recovery. Both process overloads reduce their audio to absolute peaks, get one curve from
 * gainCurve and multiply it in. With `loop` set, the windows wrap, so the gain also matches across
 * the seam.
 */
#include "soft_limiter.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

namespace synth {

namespace {

// Sliding minimum over [i - radius, i + radius], optionally circular.
Samples slidingMin(const Samples& in, std::size_t radius, bool loop) {
    const std::size_t n = in.size();
    Samples out(n, 1.0f);
    if (n == 0) return out;
    auto at = [&](std::ptrdiff_t k) -> float {
        const auto sn = static_cast<std::ptrdiff_t>(n);
        // The remainder of a negative index is negative in C++, hence the second step: with n = 5,
        // k = -1 becomes 4.
        if (loop) return in[static_cast<std::size_t>(((k % sn) + sn) % sn)];
        return in[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(k, 0, sn - 1))];
    };
    const auto r = static_cast<std::ptrdiff_t>(radius);
    // Holds candidates with values rising from front to back, so the front is the minimum. A new
    // value removes larger or equal ones before it, which can never be the minimum again.
    std::deque<std::pair<std::ptrdiff_t, float>> window;
    for (std::ptrdiff_t k = -r; k < static_cast<std::ptrdiff_t>(n) + r; ++k) {
        const float v = at(k);
        while (!window.empty() && window.back().second >= v) window.pop_back();
        window.emplace_back(k, v);
        // The window is complete only once k is a radius ahead, so the first r * 2 steps from -r
        // to r - 1 merely fill it.
        const std::ptrdiff_t centre = k - r;
        while (window.front().first < centre - r) window.pop_front();
        if (centre >= 0) out[static_cast<std::size_t>(centre)] = window.front().second;
    }
    return out;
}

// Box average of width 2 * radius + 1, optionally circular.
Samples boxAverage(const Samples& in, std::size_t radius, bool loop) {
    const std::size_t n = in.size();
    Samples out(n, 1.0f);
    const auto sn = static_cast<std::ptrdiff_t>(n);
    const auto r = static_cast<std::ptrdiff_t>(radius);
    auto at = [&](std::ptrdiff_t k) -> double {
        if (loop) return in[static_cast<std::size_t>(((k % sn) + sn) % sn)];
        return in[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(k, 0, sn - 1))];
    };
    double sum = 0.0;
    for (std::ptrdiff_t k = -r; k <= r; ++k) sum += at(k);
    const double width = static_cast<double>(2 * r + 1);
    for (std::ptrdiff_t i = 0; i < sn; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<float>(sum / width);
        // Slides the sum by one: the sample entering on the right is added and the one leaving on
        // the left removed, so the cost does not grow with the radius.
        sum += at(i + r + 1) - at(i - r);
    }
    return out;
}

}  // namespace

Samples SoftLimiter::gainCurve(const Samples& peaks, bool loop) const {
    const std::size_t n = peaks.size();
    Samples needed(n);
    // With a ceiling of 0.5, a peak of 0.8 needs a gain of 0.625; anything at or below the ceiling
    // keeps 1.
    for (std::size_t i = 0; i < n; ++i)
        needed[i] = peaks[i] > ceiling_ ? ceiling_ / peaks[i] : 1.0f;

    // Every value of the box average below is a mean of minima that each
    // cover sample i, so the smoothed gain never exceeds what i needs.
    const std::size_t radius = std::max<std::size_t>(1, framesFor(lookahead_));
    // The average must not reach further than the minimum does, or it would mix in minima that
    // miss sample i; half the radius stays inside that limit.
    Samples gain = boxAverage(slidingMin(needed, radius, loop), radius / 2, loop);

    // Slow recovery after a dip; running the pass twice on a loop lets the
    // end's recovery carry into the start.
    const float step = static_cast<float>(1.0 / std::max(1.0, release_ * kSampleRate));
    const int passes = loop ? 2 : 1;
    float g = gain.empty() ? 1.0f : gain.back();
    for (int p = 0; p < passes; ++p) {
        if (!loop) g = 1.0f;
        for (std::size_t i = 0; i < n; ++i) {
            // Drops at once but rises only by a fraction of the distance to 1. The minimum keeps
            // the result at or below the smoothed curve, so recovery cannot undo the limiting.
            g = std::min(gain[i], g + step * (1.0f - g));
            gain[i] = g;
        }
    }
    return gain;
}

void SoftLimiter::process(Samples& mono) const {
    Samples peaks(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) peaks[i] = std::fabs(mono[i]);
    const Samples gain = gainCurve(peaks, false);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] *= gain[i];
}

void SoftLimiter::process(StereoBuffer& stereo, bool loop) const {
    Samples peaks(stereo.frames());
    for (std::size_t i = 0; i < peaks.size(); ++i)
        peaks[i] = std::max(std::fabs(stereo.left[i]), std::fabs(stereo.right[i]));
    // One curve, set by the louder channel, drives both sides, so a peak on the left does not
    // shift the stereo image.
    const Samples gain = gainCurve(peaks, loop);
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        stereo.left[i] *= gain[i];
        stereo.right[i] *= gain[i];
    }
}

}  // namespace synth
