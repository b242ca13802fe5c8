/*
 * Brings up the video advert service when its component starts, having marked its object to
 * survive scene loads. The start step makes three checks in turn; the first one that stops it logs
 * the reason and returns, so initialize runs only with a game id, on a supported platform, and
 * when not already done.
 */
#include "services/ad_service_initializer.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/video_ad_service.hpp"

namespace game {

void AdServiceInitializer::awake() {
    engine().dontDestroyOnLoad(gameObject());
}

void AdServiceInitializer::start() {
    engine::VideoAdService& service = engine().videoAds();
    if (androidGameId.empty()) {
        log().error(
            "The video advert service cannot be initialised: the game id is null or empty.");
        return;
    }
    if (!service.isSupported()) {
        log().warning(
            "The video advert service cannot be initialised: the platform is not supported.");
        return;
    }
    if (service.isInitialized()) {
        log().info("The video advert service is already initialised.");
        return;
    }
    log().info("Initialising the video advert service with game id " + androidGameId +
               ", test mode " + (enableTestMode ? "enabled" : "disabled") + ".");
    service.initialize(androidGameId, enableTestMode);
}

}  // namespace game
