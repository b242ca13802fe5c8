// Drives the advert network for the whole run: starts it, keeps a banner at
// the bottom of the screen and shows an interstitial as soon as one loads; the
// pause page asks it for one each time a level pauses (it finds this object by
// its tag "AdManager"). A rewarded video the network reports as watched to the
// end grants energy once. It has no guard against a second copy, so it belongs
// in a scene that loads only once (the start-up scene).
#pragma once

#include <string>

#include "engine/ad_network.hpp"
#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/interstitial_ads.hpp"

namespace game {

class AdManager final : public engine::Component, public InterstitialAds {
public:
    static void describe(engine::Fields<AdManager>& f) {
        f.field("playerEnergy", &AdManager::playerEnergy)
            .field("bannerAdUnitID", &AdManager::bannerAdUnitID)
            .field("interstitialAdUnitID", &AdManager::interstitialAdUnitID);
    }

    // Energy for a rewarded video the network itself reports as watched to the
    // end; the menu's video button pays its own single unit through the video
    // service instead.
    static constexpr int rewardQty = 21;

    int playerEnergy = 0;  // what the last rewarded-video grant wrote
    std::string bannerAdUnitID = "ca-app-pub-3940256099942544/6300978111";
    std::string interstitialAdUnitID = "ca-app-pub-3940256099942544/1033173712";

    void awake() override;  // survives scene loads
    void start() override;  // initAdPlugin()

    // Shows an interstitial if the network has one ready.
    void showInterstitial() override;

    void onBannerEvent(const std::string& name, const std::string& message);
    void onInterstitialEvent(const std::string& name, const std::string& message);
    void onRewardedVideoEvent(const std::string& name, const std::string& message);
    void onNativeBannerEvent(const std::string& name, const std::string& message);

private:
    void initAdPlugin();

    engine::AdNetwork* ad_ = nullptr;
    engine::AdSubscription banner_, interstitial_, rewardedVideo_, nativeBanner_;
    // Cleared by a grant, set again when the network shows or loads the next
    // video: a repeated report of the same reward grants nothing.
    bool rewardPending_ = true;
};

}  // namespace game
