/*
 * Connects the game to the ad network: it subscribes to four kinds of ad, starts the plugin, then
 * requests a banner and an interstitial. Events come back through handlers that log them; a loaded
 * interstitial is shown at once, and a rewarded video adds energy to the profile. Until start()
 * has run there is no network pointer, which the interstitial methods check.
 */
#include "services/ad_manager.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene_manager.hpp"
#include "shared/player_profile.hpp"

namespace game {

using engine::AdEvents;
using engine::AdKind;

void AdManager::awake() {
    engine().dontDestroyOnLoad(gameObject());
}

void AdManager::start() {
    initAdPlugin();
}

void AdManager::initAdPlugin() {
    ad_ = &engine().adNetwork();
    // The subscriptions end with this component, so no event reaches it after.
    auto handler = [this](void (AdManager::*member)(const std::string&, const std::string&)) {
        return [this, member](const std::string& name, const std::string& message) {
            (this->*member)(name, message);
        };
    };
    // Subscribing comes before initialize(), so that events raised during the start already find
    // their handlers.
    banner_ = ad_->subscribe(AdKind::Banner, handler(&AdManager::onBannerEvent));
    interstitial_ = ad_->subscribe(AdKind::Interstitial, handler(&AdManager::onInterstitialEvent));
    rewardedVideo_ =
        ad_->subscribe(AdKind::RewardedVideo, handler(&AdManager::onRewardedVideoEvent));
    nativeBanner_ = ad_->subscribe(AdKind::NativeBanner, handler(&AdManager::onNativeBannerEvent));
    ad_->initialize(bannerAdUnitID, interstitialAdUnitID);
    log().info("The ad plugin is initialised.");
    ad_->showBannerRelative(engine::BannerSize::Standard, engine::ScreenPosition::BottomCenter, 0,
                            "defaultBanner");
    ad_->loadInterstitial();
}

void AdManager::showInterstitial() {
    log().info("Request for Full AD.");
    if (ad_ && ad_->isInterstitialReady()) ad_->showInterstitial();
}

void AdManager::onBannerEvent(const std::string& name, const std::string& message) {
    log().info("handler onBannerEvent---" + name + "   " + message);
}

void AdManager::onInterstitialEvent(const std::string& name, const std::string& message) {
    log().info("handler onInterstitialEvent---" + name + "   " + message);
    if (name == AdEvents::kLoaded && ad_) ad_->showInterstitial();
}

void AdManager::onNativeBannerEvent(const std::string& name, const std::string& message) {
    log().info("handler onNativeBannerEvent---" + name + "   " + message);
}

// Pays once per video: a load or a showing arms the reward and the payment disarms it. For loaded,
// shown, rewarded, rewarded, the first reward adds rewardQty and the second only logs a warning.
void AdManager::onRewardedVideoEvent(const std::string& name, const std::string& message) {
    log().info("handler onRewardedVideoEvent---" + name + "   " + message);
    if (name == AdEvents::kLoaded || name == AdEvents::kShown) {
        rewardPending_ = true;
        return;
    }
    if (name != AdEvents::kRewarded) return;
    if (!rewardPending_) {
        log().warning("The same rewarded video was reported again; no more energy granted.");
        return;
    }
    rewardPending_ = false;
    PlayerProfile player(profile());
    player.addEnergy(rewardQty);
    // Read back from the profile after the grant, so this copy matches it before the scene is
    // reloaded.
    playerEnergy = player.playerEnergy();
    scenes().reloadActive();
}

}  // namespace game
