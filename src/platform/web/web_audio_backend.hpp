// Plays the engine's sounds through Web Audio: a gain per sound source under
// one listener gain, one-shots on fresh nodes, clips read from
// <assets>/sounds/<name>.wav (or .mp3/.ogg/.oga) and decoded by the browser
// once, then kept. Browsers start sound only after the player's first touch;
// sounds asked for before it start then.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/audio_backend.hpp"

namespace platform {

class PlatformLog;

class WebAudioBackend final : public engine::AudioBackend {
public:
    WebAudioBackend(std::string assetDir, const PlatformLog& log);

    void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override;
    void stop(std::uint64_t source) override;
    bool isPlaying(std::uint64_t source) const override;
    void playOneShot(const std::string& clip, float volume) override;
    void setListenerVolume(float volume) override;

private:
    // The clip's file, or "" when none was found (reported once).
    const std::string& clipPath(const std::string& clip);

    std::string assetDir_;
    const PlatformLog& log_;
    std::map<std::string, std::string> clips_;
};

}  // namespace platform
