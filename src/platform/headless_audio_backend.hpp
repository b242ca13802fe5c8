// Sound without a sound device: remembers what played and for how long, so
// isPlaying() answers as a real device would (a clip plays for its WAV length).
// What played and changed is kept with its time, so a run can be mixed offline.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio_backend.hpp"

namespace platform {

class HeadlessAudioBackend final : public engine::AudioBackend {
public:
    struct Play {
        std::string clip;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        std::uint64_t source = 0;  // 0 for one-shots
        double at = 0;             // seconds of unscaled time since the backend opened
    };
    // A source stopped, the listener volume or the music duck changed, at `at`.
    struct Change {
        enum class Kind { Stop, Listener, Duck } kind = Kind::Stop;
        double at = 0;
        std::uint64_t source = 0;
        float value = 0;  // listener volume, or 1 for ducked
    };

    explicit HeadlessAudioBackend(std::string assetDir);

    void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override;
    void stop(std::uint64_t source) override;
    bool isPlaying(std::uint64_t source) const override;
    void playOneShot(const std::string& clip, float volume) override;
    void setListenerVolume(float volume) override;
    void setMusicDucked(bool ducked) override;
    void update(float unscaledDt) override;

    const std::vector<Play>& plays() const { return plays_; }
    const std::vector<Change>& changes() const { return changes_; }
    bool musicDucked() const { return ducked_; }
    float listenerVolume() const { return listenerVolume_; }
    // How many times a clip was started, as a current clip or a one-shot.
    int playCount(const std::string& clip) const;
    // Seconds a clip lasts: its WAV header, or half a second when it has no file.
    float clipDuration(const std::string& clip) const;

private:
    struct Playing {
        std::string clip;
        float remaining = 0;
        bool loop = false;
    };
    std::string assetDir_;
    std::map<std::uint64_t, Playing> playing_;
    std::vector<Play> plays_;
    std::vector<Change> changes_;
    double now_ = 0;
    bool ducked_ = false;
    mutable std::map<std::string, float> durations_;
    float listenerVolume_ = 1;
};

}  // namespace platform
