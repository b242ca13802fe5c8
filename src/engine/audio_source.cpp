/*
 * Routes one object's sounds to the shared backend, with the component's sequence number as the
 * source, so starting, stopping and querying all address the same one.
 */
#include "engine/audio_source.hpp"

#include "engine/audio.hpp"
#include "engine/audio_backend.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"

namespace engine {

void AudioSource::play() {
    if (!clip || (!loop && !audio().effectsOn())) return;
    audio().backend().play(sequence(), clip.name, volume, loop);
    audio().record({clip.name, gameObject().name(), false, time().frameCount()});
}

void AudioSource::stop() {
    audio().backend().stop(sequence());
}

bool AudioSource::isPlaying() const {
    return audio().backend().isPlaying(sequence());
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot || !audio().effectsOn()) return;
    // No source number goes along, so stop() cannot single this sound out; volume 0.5 with scale
    // 0.5 gives 0.25.
    audio().backend().playOneShot(oneShot.name, volume * volumeScale);
    audio().record({oneShot.name, gameObject().name(), true, time().frameCount()});
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::onDestroy() {
    // The backend knows only the number, so a loop could otherwise outlast its object.
    stop();
}

}  // namespace engine
