#include "platform/late_audio_backend.hpp"

#include <map>
#include <vector>

#include "platform/headless_audio_backend.hpp"
#include "platform/platform_log.hpp"
#include "platform/sdl_audio_backend.hpp"

namespace platform {

// What the game asks for before the device has opened, kept in order to be
// handed over; a source counts as playing when the last thing asked of it was
// to play.
class LateAudioBackend::KeptCalls final : public engine::AudioBackend {
public:
    void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override {
        playing_[source] = true;
        keep([=](engine::AudioBackend& b) { b.play(source, clip, volume, loop); });
    }
    void stop(std::uint64_t source) override {
        playing_[source] = false;
        keep([=](engine::AudioBackend& b) { b.stop(source); });
    }
    bool isPlaying(std::uint64_t source) const override {
        const auto it = playing_.find(source);
        return it != playing_.end() && it->second;
    }
    void playOneShot(const std::string& clip, float volume) override {
        keep([=](engine::AudioBackend& b) { b.playOneShot(clip, volume); });
    }
    void setListenerVolume(float volume) override {
        keep([=](engine::AudioBackend& b) { b.setListenerVolume(volume); });
    }
    void setMusicDucked(bool ducked) override {
        keep([=](engine::AudioBackend& b) { b.setMusicDucked(ducked); });
    }

    void handTo(engine::AudioBackend& backend) {
        for (const auto& call : calls_) call(backend);
        clear();
    }
    void clear() {
        calls_.clear();
        playing_.clear();
    }

private:
    void keep(std::function<void(engine::AudioBackend&)> call) {
        calls_.push_back(std::move(call));
    }

    std::vector<std::function<void(engine::AudioBackend&)>> calls_;
    std::map<std::uint64_t, bool> playing_;
};

LateAudioBackend::Opener LateAudioBackend::sdlDevice(const std::string& assetDir,
                                                     const PlatformLog& log) {
    return [assetDir, &log](std::string& why) -> std::unique_ptr<engine::AudioBackend> {
        if (!SdlAudioBackend::openDevice(why)) return nullptr;
        // Logs nothing as it is made: the log belongs to the game's thread.
        return SdlAudioBackend::overOpenDevice(assetDir, log);
    };
}

LateAudioBackend::LateAudioBackend(Opener open, std::string assetDir, const PlatformLog& log)
    : assetDir_(std::move(assetDir)), log_(log), kept_(std::make_unique<KeptCalls>()) {
    opener_ = std::thread([this, open = std::move(open)] {
        found_ = open(why_);
        opened_.store(true, std::memory_order_release);
    });
}

LateAudioBackend::~LateAudioBackend() {
    // A device opened but never handed over still closes with its backend;
    // what was kept for it no longer matters.
    kept_->clear();
    settle();
    backend_.reset();
}

void LateAudioBackend::settle() {
    if (opener_.joinable()) opener_.join();
    adopt();
}

engine::AudioBackend& LateAudioBackend::to() const {
    if (!backend_ && opened_.load(std::memory_order_acquire)) adopt();
    if (backend_) return *backend_;
    return *kept_;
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
    kept_->handTo(*backend_);
}

}  // namespace platform
