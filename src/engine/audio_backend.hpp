// The sound device as the engine sees it. Sources are numbered by the engine.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(std::uint64_t source, const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(std::uint64_t source) = 0;
    virtual bool isPlaying(std::uint64_t source) const = 0;
    virtual void playOneShot(const std::string& clip, float volume) = 0;
    virtual void setListenerVolume(float volume) = 0;
    // Music steps back while something else has the player's ears (a video advert).
    virtual void setMusicDucked(bool /*ducked*/) {}
    // Once a frame with unscaled frame time (headless backends advance clips).
    virtual void update(float /*unscaledDt*/) {}
};

}  // namespace engine
