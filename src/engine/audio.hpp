// The engine's audio hub: forwards to the backend, holds the global listener
// volume and remembers every clip started, for the state dump and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    // The player's sound switch: silences everything whatever the listener
    // volume (which pausing turns down and up again).
    bool muted() const { return muted_; }
    void setMuted(bool muted);

    const std::vector<PlayedSound>& played() const { return played_; }
    void record(PlayedSound s);
    AudioBackend& backend() const { return backend_; }

private:
    AudioBackend& backend_;
    float listenerVolume_ = 1;
    bool muted_ = false;
    std::vector<PlayedSound> played_;
};

}  // namespace engine
