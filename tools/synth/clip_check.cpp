/*
 * Measures a decoded sound and gathers a readable line for each rule it breaks. Channel count,
 * sample rate and length come first, and a failure there ends the check. Otherwise the interleaved
 * samples are scanned for clipping, split into float channels, and measured for peak, level, edges
 * and loop seam. An empty problem list means the sound passed.
 */
#include "clip_check.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "loudness.hpp"

namespace synth {

namespace {

std::string describe(const char* what, double value, const char* unit) {
    std::ostringstream s;
    s.precision(3);
    s << what << ' ' << value << unit;
    return s.str();
}

// Picks every stride-th sample starting at `c`, which must be below the channel count. Dividing by
// 32768 maps the lowest 16-bit value to exactly -1.
Samples channel(const WavData& wav, int c) {
    Samples out(wav.frames());
    const auto stride = static_cast<std::size_t>(wav.channels);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] =
            static_cast<float>(wav.samples[i * stride + static_cast<std::size_t>(c)]) / 32768.0f;
    return out;
}

// How far the wrap from last frame to first jumps, against the typical
// step between neighbouring frames.
bool seamIsSmooth(const Samples& s) {
    // With fewer than two samples there is no step to compare against, so the seam counts as a
    // failure.
    if (s.size() < 2) return false;
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::pow(s[i] - s[i - 1], 2.0);
    const double typical = std::sqrt(sum / static_cast<double>(s.size() - 1));
    // A typical step of 0.01 allows a wrap of up to 0.0401. The small constant lets a silent or
    // constant clip pass, where the typical step is 0.
    return std::fabs(s.front() - s.back()) <= 4.0 * typical + 1e-4;
}

}  // namespace

CheckReport checkSound(const WavData& wav, const CheckRules& rules) {
    CheckReport report;
    auto& problems = report.problems;
    if (wav.channels != rules.channels) problems.push_back(describe("channels", wav.channels, ""));
    if (wav.sampleRate != static_cast<int>(kSampleRate))
        problems.push_back(describe("sample rate", wav.sampleRate, " Hz"));
    report.seconds = static_cast<double>(wav.frames()) / kSampleRate;
    if (report.seconds < rules.minSeconds || report.seconds > rules.maxSeconds)
        problems.push_back(describe("length", report.seconds, " s"));
    // Stopping here leaves peakDb and levelDb at 0. It also guards the front() and back() calls
    // below, provided the rules ask for at least one channel and a length above zero.
    if (!problems.empty()) return report;

    int clipped = 0;
    for (std::int16_t v : wav.samples)
        if (v >= 32767 || v <= -32767) ++clipped;
    if (clipped > 0) problems.push_back(describe("clipped samples", clipped, ""));

    std::vector<Samples> channels;
    for (int c = 0; c < wav.channels; ++c) channels.push_back(channel(wav, c));
    float peak = 0.0f;
    for (const Samples& s : channels) peak = std::max(peak, peakOf(s));
    report.peakDb = toDb(peak);
    if (report.peakDb > rules.maxPeakDb)
        problems.push_back(describe("peak", report.peakDb, " dBFS"));

    if (rules.levelIsRms) {
        // Channels are averaged as power, not in decibels: RMS values of 0.1 and 0.3 combine to
        // about 0.22.
        double power = 0.0;
        for (const Samples& s : channels) power += std::pow(rmsOf(s), 2.0);
        report.levelDb =
            toDb(static_cast<float>(std::sqrt(power / static_cast<double>(channels.size()))));
    } else {
        report.levelDb = loudnessOf(channels.front());
    }
    if (std::fabs(report.levelDb - rules.levelDb) > rules.levelTolerance)
        problems.push_back(describe("level", report.levelDb, " dB"));

    constexpr int kEdgeLimit = 100;  // about -50 dBFS
    if (rules.edgesSilent) {
        for (const Samples& s : channels) {
            // Scaling by 32768 undoes the division in channel, so the limit compares in 16-bit
            // steps.
            const int first = std::abs(static_cast<int>(std::lround(s.front() * 32768.0f)));
            const int last = std::abs(static_cast<int>(std::lround(s.back() * 32768.0f)));
            if (first > kEdgeLimit) problems.push_back(describe("first sample", first, ""));
            if (last > kEdgeLimit) problems.push_back(describe("last sample", last, ""));
        }
    }
    // A loop that is loud at its wrap needs edgesSilent turned off, or it fails the edge test
    // above.
    if (rules.seamless) {
        for (const Samples& s : channels)
            if (!seamIsSmooth(s)) problems.push_back("loop seam jumps");
    }
    return report;
}

}  // namespace synth
