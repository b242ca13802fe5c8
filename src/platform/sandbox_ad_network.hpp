// A test advert network for desktops and headless runs: a banner strip at the
// bottom of the screen and an interstitial that covers the game until its close
// button is tapped. An interstitial loads after a short wait (or when a script
// says so). Events reach the handlers at the start of a later frame.
#pragma once

#include <optional>
#include <string>

#include "engine/ad_network.hpp"
#include "platform/main_thread_queue.hpp"
#include "platform/overlay_painter.hpp"
#include "platform/sandbox_mode.hpp"

namespace platform {

class PlatformLog;

class SandboxAdNetwork final : public engine::AdNetwork {
public:
    static constexpr float kLoadSeconds = 2;
    enum class Interstitial { None, Loading, Ready, Showing };

    SandboxAdNetwork(SandboxMode mode, const PlatformLog& log);

    void setScreenArea(const engine::ScreenArea& area) override { area_ = area; }
    void beginFrame(float unscaledDt, engine::Input& input) override;
    void drawOver(engine::DrawList& list) const override;

    void initialize(const std::string& bannerAdUnitId,
                    const std::string& interstitialAdUnitId) override;
    void showBannerRelative(engine::BannerSize size, engine::ScreenPosition position, int marginY,
                            const std::string& instanceName) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitial_ == Interstitial::Ready; }
    void showInterstitial() override;

    // Script answers; each returns why it cannot be done, or "" when done.
    std::string finishLoading();
    std::string closeInterstitial();
    // Any event at all, as a network may send it.
    void sendEvent(engine::AdKind kind, const std::string& name, const std::string& message);

    Interstitial interstitial() const { return interstitial_; }
    bool bannerShown() const { return banner_.has_value(); }
    int interstitialsShown() const { return shown_; }
    MainThreadQueue& answers() { return answers_; }

    ScreenRect bannerRect() const;
    float bannerHeightAtBottom() const override;
    ScreenRect interstitialClose() const;

private:
    ScreenRect card() const;

    struct Banner {
        engine::ScreenPosition position;
        int marginY;
        std::string name;
    };

    void post(engine::AdKind kind, std::string name, std::string message);

    SandboxMode mode_;
    const PlatformLog& log_;
    engine::ScreenArea area_;
    MainThreadQueue answers_;
    bool initialized_ = false;
    std::optional<Banner> banner_;
    Interstitial interstitial_ = Interstitial::None;
    float loadLeft_ = 0;
    int shown_ = 0;
};

}  // namespace platform
