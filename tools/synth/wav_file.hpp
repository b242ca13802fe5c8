// 16-bit PCM WAV files: writing the rendered sound, and reading it back so
// the check mode judges exactly the bytes the game will load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sample_buffer.hpp"

namespace synth {

struct WavData {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// Writes the file; on failure returns a message naming it.
std::optional<std::string> writeWav(const std::filesystem::path& path, const Samples& mono);
std::optional<std::string> writeWav(const std::filesystem::path& path, const StereoBuffer& stereo);

// Reads a 16-bit PCM file, or returns a message naming the file and what is
// wrong with it.
struct WavRead {
    std::optional<WavData> data;
    std::string error;
};
WavRead readWav(const std::filesystem::path& path);

}  // namespace synth
