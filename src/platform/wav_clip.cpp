/*
 * Loads a 16-bit PCM WAV file as a stereo clip at the mix's rate. readWavClip() walks the file's
 * chunks, remembers the format and hands the samples to clipFromPcm16(), which resamples them;
 * both return null for input they cannot use.
 */
#include "platform/wav_clip.hpp"

#include <cstring>
#include <fstream>
#include <vector>

namespace platform {

namespace {

// Assembles the bytes low one first, as WAV stores them, whatever the machine's own order.
std::uint32_t readU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t readU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::shared_ptr<const SoundClip> clipFromPcm16(const std::int16_t* samples, std::size_t count,
                                               int channels, int rate) {
    if ((channels != 1 && channels != 2) || rate <= 0) return nullptr;
    // A leftover sample that does not fill a frame is dropped.
    const std::size_t frames = count / static_cast<std::size_t>(channels);
    auto clip = std::make_shared<SoundClip>();
    // Source frames per output frame: at 22050 Hz the step is 0.5, so 100 frames become 200 and
    // output frame 199 reads source frame 99.
    const double step = static_cast<double>(rate) / SoundMix::kRate;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    clip->samples.resize(2 * outFrames);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Nearest source frame: the game's clips are made at the mix's rate,
        // so this only matters for a stray file.
        const std::size_t from = std::min(frames - 1, static_cast<std::size_t>(i * step));
        const std::size_t at = from * static_cast<std::size_t>(channels);
        // Dividing by 32768 maps -32768 to exactly -1, and 32767 to just under 1.
        const float l = samples[at] / 32768.0f;
        const float r = channels == 2 ? samples[at + 1] / 32768.0f : l;
        clip->samples[2 * i] = l;
        clip->samples[2 * i + 1] = r;
    }
    return clip;
}

std::shared_ptr<const SoundClip> readWavClip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12)) return nullptr;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return nullptr;
    int channels = 0, rate = 0, bits = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t size = readU32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return nullptr;
            if (readU16(fmt) != 1) return nullptr;  // PCM only
            channels = readU16(fmt + 2);
            rate = static_cast<int>(readU32(fmt + 4));
            bits = readU16(fmt + 14);
            // Skips any format extension, plus the pad byte that follows a chunk of odd size: 18
            // skips 2 more bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // bits is still 0 if no format chunk came first, so such a file is refused here too.
            if (bits != 16) return nullptr;
            std::vector<std::int16_t> samples(size / 2);
            // A file cut short of its stated size is refused rather than played in part.
            if (!in.read(reinterpret_cast<char*>(samples.data()),
                         static_cast<std::streamsize>(samples.size() * 2)))
                return nullptr;
            return clipFromPcm16(samples.data(), samples.size(), channels, rate);
        } else {
            // Other chunks, such as tags, are stepped over with their pad byte.
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return nullptr;
}

}  // namespace platform
