// Plays the engine's sounds on the SDL_mixer device through the game's own
// SoundMix (headroom, ducking, a limiter on the sum). SDL_mixer decodes the
// clips, loaded lazily from <assets>/sounds/<name>.wav (or .ogg/.oga) and kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio_backend.hpp"

namespace platform {

class PlatformLog;

class SdlAudioBackend final : public engine::AudioBackend {
public:
    // Null, with one log line, when the audio device cannot open.
    static std::unique_ptr<SdlAudioBackend> open(std::string assetDir, const PlatformLog& log);
    // Opens the device alone, which may take a while (a sound server that
    // does not answer): any thread may, while no other thread starts or stops
    // SDL's audio. False with the reason when it cannot.
    static bool openDevice(std::string& why);
    // The backend over a device openDevice() opened.
    static std::unique_ptr<SdlAudioBackend> overOpenDevice(std::string assetDir,
                                                           const PlatformLog& log);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override;
    void stop(std::uint64_t source) override;
    bool isPlaying(std::uint64_t source) const override;
    void playOneShot(const std::string& clip, float volume) override;
    void setListenerVolume(float volume) override;
    void setMusicDucked(bool ducked) override;

private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The SDL backend, or the silent headless one when no device can open.
std::unique_ptr<engine::AudioBackend> openAudioBackend(const std::string& assetDir,
                                                       const PlatformLog& log);

}  // namespace platform
