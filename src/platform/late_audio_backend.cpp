#include "platform/late_audio_backend.hpp"

#include <type_traits>

#include "platform/headless_audio_backend.hpp"
#include "platform/platform_log.hpp"
#include "platform/sdl_audio_backend.hpp"

namespace platform {

LateAudioBackend::Opener LateAudioBackend::sdlDevice(const std::string& assetDir,
                                                     const PlatformLog& log) {
    return [assetDir, &log](std::string& why) -> std::unique_ptr<engine::AudioBackend> {
        if (!SdlAudioBackend::openDevice(why)) return nullptr;
        // Logs nothing as it is made: the log belongs to the game's thread.
        return SdlAudioBackend::overOpenDevice(assetDir, log);
    };
}

LateAudioBackend::LateAudioBackend(Opener open, std::string assetDir, const PlatformLog& log)
    : assetDir_(std::move(assetDir)), log_(log) {
    opener_ = std::thread([this, open = std::move(open)] {
        found_ = open(why_);
        opened_.store(true, std::memory_order_release);
    });
}

LateAudioBackend::~LateAudioBackend() {
    // A device opened but never handed over still closes with its backend;
    // what was kept for it no longer matters.
    kept_.clear();
    settle();
    backend_.reset();
}

void LateAudioBackend::settle() {
    if (opener_.joinable()) opener_.join();
    adopt();
}

engine::AudioBackend* LateAudioBackend::ready() const {
    if (!backend_ && opened_.load(std::memory_order_acquire)) adopt();
    return backend_.get();
}

void LateAudioBackend::adopt() const {
    if (backend_) return;
    if (opener_.joinable()) opener_.join();
    if (found_) {
        backend_ = std::move(found_);
    } else {
        log_.warning("no audio device (" + why_ + "); playing silently");
        // Sources still answer isPlaying() by clip length, so the game behaves the same.
        backend_ = std::make_unique<HeadlessAudioBackend>(assetDir_);
    }
    for (const Call& call : kept_) {
        std::visit(
            [this](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, Play>) {
                    backend_->play(c.source, c.clip, c.volume, c.loop);
                } else if constexpr (std::is_same_v<T, Stop>) {
                    backend_->stop(c.source);
                } else if constexpr (std::is_same_v<T, OneShot>) {
                    backend_->playOneShot(c.clip, c.volume);
                } else if constexpr (std::is_same_v<T, Listener>) {
                    backend_->setListenerVolume(c.volume);
                } else {
                    backend_->setMusicDucked(c.ducked);
                }
            },
            call);
    }
    kept_.clear();
}

void LateAudioBackend::play(std::uint64_t source, const std::string& clip, float volume,
                            bool loop) {
    if (auto* b = ready()) return b->play(source, clip, volume, loop);
    kept_.push_back(Play{source, clip, volume, loop});
}

void LateAudioBackend::stop(std::uint64_t source) {
    if (auto* b = ready()) return b->stop(source);
    kept_.push_back(Stop{source});
}

bool LateAudioBackend::isPlaying(std::uint64_t source) const {
    if (auto* b = ready()) return b->isPlaying(source);
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        if (const auto* p = std::get_if<Play>(&*it); p && p->source == source) return true;
        if (const auto* s = std::get_if<Stop>(&*it); s && s->source == source) return false;
    }
    return false;
}

void LateAudioBackend::playOneShot(const std::string& clip, float volume) {
    if (auto* b = ready()) return b->playOneShot(clip, volume);
    kept_.push_back(OneShot{clip, volume});
}

void LateAudioBackend::setListenerVolume(float volume) {
    if (auto* b = ready()) return b->setListenerVolume(volume);
    kept_.push_back(Listener{volume});
}

void LateAudioBackend::setMusicDucked(bool ducked) {
    if (auto* b = ready()) return b->setMusicDucked(ducked);
    kept_.push_back(Duck{ducked});
}

void LateAudioBackend::update(float unscaledDt) {
    if (auto* b = ready()) b->update(unscaledDt);
}

}  // namespace platform
