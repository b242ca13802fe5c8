/*
 * Converts float samples to 16-bit PCM files and parses such files back. Both writers fill a
 * WavData, interleaving left before right for stereo, and hand it to one routine that builds the
 * whole file in memory before writing it. The reader loads the whole file and walks its chunks
 * until it has the samples. Values are put together byte by byte, low byte first, so the host's
 * byte order does not matter.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

namespace synth {

namespace {

std::int16_t toPcm(float v) {
    // Clamping comes first because converting a float outside the 16-bit range is undefined. Full
    // scale is symmetric: -1 gives -32767, and 0.5 gives 16383.5, rounded to 16384.
    const float scaled = std::round(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::int16_t>(scaled);
}

void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Copies exactly four characters, so a shorter tag needs its padding space, as in "fmt ".
void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::optional<std::string> writeData(const std::filesystem::path& path, const WavData& wav) {
    const auto dataBytes = static_cast<std::uint32_t>(wav.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(wav.channels);
    const auto rate = static_cast<std::uint32_t>(wav.sampleRate);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, channels);
    put32(bytes, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(bytes, rate * channels * 2);
    put16(bytes, static_cast<std::uint16_t>(channels * 2));
    put16(bytes, 16);
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    for (std::int16_t s : wav.samples) put16(bytes, static_cast<std::uint16_t>(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return path.string() + ": cannot open for writing";
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) return path.string() + ": write failed";
    return std::nullopt;
}

std::uint32_t get32(const unsigned char* p) {
    // The top byte is widened before its shift, since a value of 128 or more shifted by 24 would
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<std::string> writeWav(const std::filesystem::path& path, const Samples& mono) {
    WavData wav;
    wav.channels = 1;
    wav.samples.reserve(mono.size());
    for (float v : mono) wav.samples.push_back(toPcm(v));
    return writeData(path, wav);
}

std::optional<std::string> writeWav(const std::filesystem::path& path, const StereoBuffer& stereo) {
    WavData wav;
    wav.channels = 2;
    wav.samples.reserve(stereo.frames() * 2);
    for (std::size_t i = 0; i < stereo.frames(); ++i) {
        wav.samples.push_back(toPcm(stereo.left[i]));
        wav.samples.push_back(toPcm(stereo.right[i]));
    }
    return writeData(path, wav);
}

WavRead readWav(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, name + ": cannot open"};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {std::nullopt, name + ": not a RIFF/WAVE file"};

    WavData wav;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint32_t size = get32(bytes.data() + pos + 4);
        const unsigned char* body = bytes.data() + pos + 8;
        // Checked before the body is touched, so the reads below stay inside the buffer.
        if (pos + 8 + size > bytes.size()) return {std::nullopt, name + ": truncated chunk"};
        // A longer format chunk is accepted; its extra bytes are skipped with the rest of the
        // chunk.
        if (std::memcmp(bytes.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            if (get16(body) != 1 || get16(body + 14) != 16)
                return {std::nullopt, name + ": fmt: not 16-bit PCM"};
            wav.channels = get16(body + 2);
            wav.sampleRate = static_cast<int>(get32(body + 4));
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + pos, "data", 4) == 0) {
            if (!haveFormat) return {std::nullopt, name + ": data chunk before fmt"};
            // An odd last byte is dropped: size 5 gives two samples.
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<std::int16_t>(get16(body + 2 * i));
            return {wav, ""};
        }
        // Chunks start on even offsets, so an odd body is followed by a pad byte its size leaves
        // out: size 5 advances 14. Unknown chunks are skipped the same way.
        pos += 8 + size + (size & 1);
    }
    return {std::nullopt, name + ": no data chunk"};
}

}  // namespace synth
