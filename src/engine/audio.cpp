#include "engine/audio.hpp"

#include "engine/audio_backend.hpp"

namespace engine {

namespace {
// Enough history for a long headless run's dump without growing without end.
constexpr std::size_t kMaxPlayed = 20000;
}  // namespace

void Audio::setListenerVolume(float v) {
    listenerVolume_ = v;
    backend_.setListenerVolume(v);
}

void Audio::record(PlayedSound s) {
    if (played_.size() >= kMaxPlayed) played_.erase(played_.begin());
    played_.push_back(std::move(s));
}

}  // namespace engine
