// The credits scene: who made the art, the fonts and the sound. Its back
// button (or Escape) returns to the main menu.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class CreditsController final : public engine::Component {
public:
    static void describe(engine::Fields<CreditsController>& f) {
        f.field("tapSfx", &CreditsController::tapSfx).field("canTap", &CreditsController::canTap);
    }

    static constexpr float kBackDelay = 1;

    engine::ClipRef tapSfx;
    bool canTap = true;

    void awake() override;
    void update() override;

private:
    TapPattern taps;
};

}  // namespace game
