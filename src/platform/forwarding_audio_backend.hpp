// A sound backend that hands every call on to another, the one to() names at
// the time of the call: the base of wrappers that decide only where sounds go
// (LateAudioBackend: the calls kept until the device opens, then the device).
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio_backend.hpp"

namespace platform {

class ForwardingAudioBackend : public engine::AudioBackend {
public:
    void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override {
        to().play(source, clip, volume, loop);
    }
    void stop(std::uint64_t source) override { to().stop(source); }
    bool isPlaying(std::uint64_t source) const override { return to().isPlaying(source); }
    void playOneShot(const std::string& clip, float volume) override {
        to().playOneShot(clip, volume);
    }
    void setListenerVolume(float volume) override { to().setListenerVolume(volume); }
    void setMusicDucked(bool ducked) override { to().setMusicDucked(ducked); }
    void update(float unscaledDt) override { to().update(unscaledDt); }

protected:
    // Where the next call goes; asked afresh for every call.
    virtual engine::AudioBackend& to() const = 0;
};

}  // namespace platform
