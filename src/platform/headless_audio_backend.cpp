/*
 * Simulates playback by counting down each source's remaining seconds in update, which also moves
 * the clock. Two logs run beside that state: one of clips started, one of stops, volume and
 * ducking, both stamped with the clock. Time stands still between updates, so calls made in the
 * same frame share a stamp.
 */
#include "platform/headless_audio_backend.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform {

namespace {
// Stands in for the length of a clip whose file is missing or unreadable.
constexpr float kMissingClipSeconds = 0.5f;

// Joins four bytes with the lowest first, as WAV stores them: 10 27 00 00 in hex gives 10000.
std::uint32_t readU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Length of a RIFF/WAVE file from its "fmt " byte rate and "data" size; negative if unreadable.
float wavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12)) return -1;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return -1;
    // Stays 0 until a "fmt " chunk is read, so a "data" chunk that comes before it makes the file
    // unreadable.
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t size = readU32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
            byteRate = readU32(fmt + 8);
            // Skips the rest of the chunk plus the padding byte that follows an odd size: for 18
            // bytes, 2 more after the 16 read.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // For example, 88200 bytes at 176400 bytes a second last 0.5 seconds.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : -1;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return -1;
}
}  // namespace

HeadlessAudioBackend::HeadlessAudioBackend(std::string assetDir) : assetDir_(std::move(assetDir)) {}

// Each clip's file is read at most once, since the fallback length is cached as well. The cache is
// mutable so this can stay const.
float HeadlessAudioBackend::clipDuration(const std::string& clip) const {
    auto it = durations_.find(clip);
    if (it != durations_.end()) return it->second;
    float seconds = wavSeconds(assetDir_ + "/sounds/" + clip + ".wav");
    if (seconds < 0) seconds = kMissingClipSeconds;
    durations_[clip] = seconds;
    return seconds;
}

void HeadlessAudioBackend::play(std::uint64_t source, const std::string& clip, float volume,
                                bool loop) {
    // Replaces whatever the source was playing, and no Stop is logged for the old clip.
    playing_[source] = {clip, clipDuration(clip), loop};
    plays_.push_back({clip, volume, loop, false, source, now_});
}

void HeadlessAudioBackend::stop(std::uint64_t source) {
    // A source that is not playing is fine to erase; the stop is logged either way.
    playing_.erase(source);
    changes_.push_back({Change::Kind::Stop, now_, source, 0});
}

void HeadlessAudioBackend::setListenerVolume(float volume) {
    listenerVolume_ = volume;
    // Logged on every call, even if the volume is the same, unlike ducking, which is logged only
    // when it changes.
    changes_.push_back({Change::Kind::Listener, now_, 0, volume});
}

void HeadlessAudioBackend::setMusicDucked(bool ducked) {
    if (ducked == ducked_) return;
    ducked_ = ducked;
    changes_.push_back({Change::Kind::Duck, now_, 0, ducked ? 1.0f : 0.0f});
}

bool HeadlessAudioBackend::isPlaying(std::uint64_t source) const {
    auto it = playing_.find(source);
    return it != playing_.end() && (it->second.loop || it->second.remaining > 0);
}

void HeadlessAudioBackend::playOneShot(const std::string& clip, float volume) {
    // Only logged: a one-shot has no source, so isPlaying and stop know nothing of it.
    plays_.push_back({clip, volume, false, true, 0, now_});
}

void HeadlessAudioBackend::update(float unscaledDt) {
    now_ += unscaledDt;
    for (auto it = playing_.begin(); it != playing_.end();) {
        // Loops count down below zero too, but neither this loop nor isPlaying looks at the time
        // left for them.
        it->second.remaining -= unscaledDt;
        if (!it->second.loop && it->second.remaining <= 0) {
            // Erasing invalidates the iterator, so the loop goes on from the one returned.
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
}

// Counts from the log, so clips that ended or were stopped still count.
int HeadlessAudioBackend::playCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&clip](const Play& p) { return p.clip == clip; }));
}

}  // namespace platform
