// The engine's audio hub: forwards to the backend, holds the global listener
// volume and remembers every clip started, for the state dump and tests.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace engine {

class AudioBackend;

struct PlayedSound {
    std::string clip;
    std::string object;  // name of the playing object
    bool oneShot = false;
    std::uint64_t frame = 0;
};

class Audio {
public:
    explicit Audio(AudioBackend& backend) : backend_(backend) {}

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);
    // The player's two switches, apart from the listener volume (which pausing
    // turns down and up again). With effects off no sound starts but a looped
    // one (the music); music off is the music player's to obey.
    bool effectsOn() const { return effectsOn_; }
    void setEffectsOn(bool on) { effectsOn_ = on; }
    bool musicOn() const { return musicOn_; }
    void setMusicOn(bool on) { musicOn_ = on; }

    const std::deque<PlayedSound>& played() const { return played_; }
    void record(PlayedSound s);
    AudioBackend& backend() const { return backend_; }

private:
    AudioBackend& backend_;
    float listenerVolume_ = 1;
    bool effectsOn_ = true;
    bool musicOn_ = true;
    // The oldest go first once it is full, at no cost to the newest.
    std::deque<PlayedSound> played_;
};

}  // namespace engine
