// The sound device opened on a thread of its own, so a slow one (a sound
// server that does not answer: a tenth of a second) does not hold up the
// window and the first frame. Until it is open, what the game asks for is
// kept and then handed over in order, and a source counts as playing when
// the last thing asked of it was to play. Without a device, the silent
// headless backend takes over (with one log line), as openAudioBackend does.
// Used by the game's thread only; with SDL's device, SDL's video must have
// started before it (see SdlVideo).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/forwarding_audio_backend.hpp"

namespace platform {

class PlatformLog;

class LateAudioBackend final : public ForwardingAudioBackend {
public:
    // Runs on the opening thread: the device's backend, or null with the reason.
    using Opener = std::function<std::unique_ptr<engine::AudioBackend>(std::string& why)>;
    // SDL's device (SdlAudioBackend).
    static Opener sdlDevice(const std::string& assetDir, const PlatformLog& log);

    LateAudioBackend(Opener open, std::string assetDir, const PlatformLog& log);
    ~LateAudioBackend() override;
    LateAudioBackend(const LateAudioBackend&) = delete;
    LateAudioBackend& operator=(const LateAudioBackend&) = delete;

    // Waits for the device (or its absence) and hands over what was kept.
    void settle();

private:
    class KeptCalls;

    // The device's backend once it has opened, else the kept calls.
    engine::AudioBackend& to() const override;
    void adopt() const;

    std::string assetDir_;
    const PlatformLog& log_;
    std::atomic<bool> opened_{false};                      // the thread is done
    mutable std::unique_ptr<engine::AudioBackend> found_;  // what it opened, read once done
    std::string why_;
    mutable std::thread opener_;
    mutable std::unique_ptr<engine::AudioBackend> backend_;
    std::unique_ptr<KeptCalls> kept_;
};

}  // namespace platform
