// Stand-ins for a platform that offers no adverts and no sharing: the video
// service is not supported, the network never has an advert, a share is
// refused. The engine uses them for any service it was not given.
#pragma once

#include "engine/ad_network.hpp"
#include "engine/share_service.hpp"
#include "engine/video_ad_service.hpp"

namespace engine {

class Log;

class NoVideoAds final : public VideoAdService {
public:
    void beginFrame(float, Input&) override;
    void drawOver(DrawList&) const override {}
    bool isSupported() const override { return false; }
    bool isInitialized() const override { return false; }
    void initialize(const std::string&, bool) override {}
    bool isReady(const std::optional<std::string>&) const override { return false; }
    // Answers failed in the next frame, as a service would.
    void show(const std::optional<std::string>&, const ShowOptions& options) override;

private:
    std::vector<std::function<void(ShowResult)>> due_;
};

class NoAdNetwork final : public AdNetwork {
public:
    void beginFrame(float, Input&) override {}
    void drawOver(DrawList&) const override {}
    void initialize(const std::string&, const std::string&) override {}
    void showBannerRelative(BannerSize, ScreenPosition, int, const std::string&) override {}
    void loadInterstitial() override {}
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override {}
};

class NoSharing final : public ShareService {
public:
    explicit NoSharing(Log& log) : log_(log) {}
    void beginFrame(float, Input&) override {}
    void drawOver(DrawList&) const override {}
    void shareImage(const std::string& imagePath, const std::string&, const std::string&,
                    const std::string&) override;
    void shareFailed(const std::string& reason) override;

private:
    Log& log_;
};

}  // namespace engine
