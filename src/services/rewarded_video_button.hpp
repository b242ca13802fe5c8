// The menu's video button: shown and tappable only while the video advert
// service has a video ready; a tap asks for the video, and a video watched to
// the end grants one unit of energy and reloads the menu.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/video_ad_service.hpp"
#include "shared/tap_pattern.hpp"

namespace engine {
class Engine;
}

namespace game {

class RewardedVideoButton final : public engine::Component {
public:
    static void describe(engine::Fields<RewardedVideoButton>& f) {
        f.field("zoneId", &RewardedVideoButton::zoneId)
            .field("canTap", &RewardedVideoButton::canTap)
            .field("status", &RewardedVideoButton::status);
    }

    static constexpr int rewardQty = 1;

    std::string zoneId;  // the placement; empty for the service's default
    bool canTap = true;
    bool status = false;  // whether a video was ready in the last frame
    engine::ShowOptions options;

    void awake() override;
    // Shows or hides the button by the service's readiness, then reads taps.
    void update() override;

    // The service's answer to a show request.
    void HandleShowResult(engine::ShowResult result);

private:
    // Writes the energy and reloads the active scene.
    static void reward(engine::Engine& game);
    void touchManager();
    void setShown(bool shown);

    TapPattern taps_;
};

}  // namespace game
