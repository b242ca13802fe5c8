// Judges a written sound file against what the game expects of it: format,
// length, headroom, level, clean edges, and for loops a seamless wrap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wav_file.hpp"

namespace synth {

struct CheckRules {
    int channels = 1;
    double minSeconds = 0.01;
    double maxSeconds = 4.0;
    float maxPeakDb = -2.9f;
    float levelDb = -17.0f;  // target level
    float levelTolerance = 3.0f;
    bool levelIsRms = false;  // RMS (music) or the clip loudness measure
    bool edgesSilent = true;  // first and last samples near zero
    bool seamless = false;    // the end must flow back into the start
};

struct CheckReport {
    double seconds = 0.0;
    float peakDb = 0.0f;
    float levelDb = 0.0f;
    std::vector<std::string> problems;
};

CheckReport checkSound(const WavData& wav, const CheckRules& rules);

}  // namespace synth
