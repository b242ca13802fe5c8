/*
 * Each frame this asks the service whether a video is ready, shows or hides the button to match,
 * and renews the callback that a tap passes on with the show request. A finished video ends in
 * reward, which goes through HandleShowResult while the button lives and is called directly once
 * it is gone.
 */
#include "services/rewarded_video_button.hpp"

#include <optional>

#include "effects/reward_moment.hpp"
#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "shared/grant_shown.hpp"
#include "shared/player_profile.hpp"

namespace game {

namespace {

// An empty zone becomes "no placement" rather than an empty name. Both show and isReady go through
// here, so readiness is asked about the same placement that a tap shows.
std::optional<std::string> placement(const std::string& zoneId) {
    if (zoneId.empty()) return std::nullopt;
    return zoneId;
}

// The button's picture and any text on it go together.
void setVisible(engine::GameObject& object, bool shown) {
    for (const auto& c : object.components()) {
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(c.get())) sprite->visible = shown;
        if (auto* label = dynamic_cast<engine::TextLabel*>(c.get())) label->visible = shown;
    }
    for (engine::Transform* child : object.transform().children()) {
        setVisible(child->gameObject(), shown);
    }
}

}  // namespace

void RewardedVideoButton::awake() {
    TapAction tap;
    tap.matches = byName("BtnVideoAd");
    tap.clearGate = true;
    tap.reenableAfter = 1;
    tap.act = [this](const engine::ObjectRef&) {
        engine().videoAds().show(placement(zoneId), options);
    };
    taps_.actions = {tap};
    // Hidden until the first update has asked the service, so the button does not appear before a
    // video is known to be ready.
    setShown(false);
}

void RewardedVideoButton::update() {
    status = engine().videoAds().isReady(placement(zoneId));
    // The answer may come after the menu has gone (reloaded while the video
    // played): it must not reach a dead button, yet a watched video still pays.
    options.resultCallback = [self = gameObject().ref(), this,
                              &game = engine()](engine::ShowResult result) {
        // The members may be touched only while self holds; the other branch uses just the engine
        // reference captured beforehand.
        if (self) {
            HandleShowResult(result);
        } else if (result == engine::ShowResult::Finished) {
            reward(game);
        }
    };
    setShown(status);
    if (canTap) touchManager();
}

void RewardedVideoButton::setShown(bool shown) {
    // The collider follows the picture, so a hidden button leaves no active collider behind.
    if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(shown);
    setVisible(gameObject(), shown);
}

void RewardedVideoButton::touchManager() {
    taps_.handleNow(*this, &canTap);
}

void RewardedVideoButton::HandleShowResult(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Failed:
            log().error("Video failed to show.");
            break;
        case engine::ShowResult::Skipped:
            log().warning("Video was skipped.");
            break;
        case engine::ShowResult::Finished:
            reward(engine());
            break;
    }
}

void RewardedVideoButton::reward(engine::Engine& game) {
    game.log().info("Video completed. User rewarded " + std::to_string(rewardQty) + " energy.");
    // The energy goes into the profile before showGrant, because the reloaded scene or the
    // refreshed labels read the count from there.
    PlayerProfile(game.profile()).addEnergy(rewardQty);
    RewardMoment::request(game.scene(), RewardKind::Energy);
    showGrant(game);
}

}  // namespace game
