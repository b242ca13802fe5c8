// A test video advert service for desktops and headless runs. Once initialised
// a video is ready after a short load (or when a script says so); showing one
// covers the screen with a countdown and a skip button, then a result with a
// close button. The result reaches the game at the start of a later frame.
#pragma once

#include <optional>
#include <string>

#include "engine/video_ad_service.hpp"
#include "platform/main_thread_queue.hpp"
#include "platform/overlay_painter.hpp"
#include "platform/sandbox_mode.hpp"

namespace platform {

class PlatformLog;

class SandboxVideoAds final : public engine::VideoAdService {
public:
    static constexpr float kLoadSeconds = 2;
    static constexpr float kVideoSeconds = 5;

    SandboxVideoAds(SandboxMode mode, const PlatformLog& log);

    void setScreenArea(const engine::ScreenArea& area) override { area_ = area; }
    void beginFrame(float unscaledDt, engine::Input& input) override;
    void drawOver(engine::DrawList& list) const override;
    bool playsSound() const override { return showing(); }

    bool isSupported() const override { return true; }
    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::optional<std::string>& placementId) const override;
    void show(const std::optional<std::string>& placementId,
              const engine::ShowOptions& options) override;

    // Script answers. makeReady fails (false) before initialisation; end fails
    // when no video is on screen.
    bool makeReady();
    bool end(engine::ShowResult result);

    bool showing() const { return showing_.has_value(); }
    int showRequests() const { return showRequests_; }
    // Reported results can also arrive from another thread in a real service.
    MainThreadQueue& answers() { return answers_; }

    // Where the buttons are (for taps in tests).
    ScreenRect skipButton() const;
    ScreenRect closeButton() const;

private:
    struct Showing {
        engine::ShowOptions options;
        float remaining = kVideoSeconds;
    };

    SandboxMode mode_;
    const PlatformLog& log_;
    engine::ScreenArea area_;
    MainThreadQueue answers_;
    bool initialized_ = false;
    bool ready_ = false;
    float loadLeft_ = kLoadSeconds;
    std::optional<Showing> showing_;
    int showRequests_ = 0;
};

}  // namespace platform
