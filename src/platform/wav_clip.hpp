// Reads a 16-bit PCM WAV file into a clip for SoundMix: mono doubled to
// stereo, other sample rates brought to the mix's rate.
#pragma once

#include <memory>
#include <string>

#include "platform/sound_mix.hpp"

namespace platform {

// Null when the file is missing or not 16-bit PCM.
std::shared_ptr<const SoundClip> readWavClip(const std::string& path);

// A clip from interleaved 16-bit samples of `channels` (1 or 2) at `rate`.
std::shared_ptr<const SoundClip> clipFromPcm16(const std::int16_t* samples, std::size_t count,
                                               int channels, int rate);

}  // namespace platform
