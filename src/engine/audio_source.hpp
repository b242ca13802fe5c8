// One object's sound: a current clip that plays and stops, plus one-shot plays
// that may overlap it and each other.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace engine {

class AudioSource final : public Component {
public:
    static void describe(Fields<AudioSource>& f) {
        f.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake);
    }
    ClipRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    void playOneShot(const ClipRef& clip, float volumeScale = 1);

    void awake() override;
    void onDestroy() override;
};

}  // namespace engine
