// The energy label of the menu scenes: shows the stored energy over "/10"
// (never capped: 23 shows as 23/10) and leads to the shop when the energy or
// the money label is tapped. Reads the profile once, when it starts.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class EnergyController final : public engine::Component {
public:
    static void describe(engine::Fields<EnergyController>& f) {
        f.field("energyLable", &EnergyController::energyLable)
            .field("menuTap", &EnergyController::menuTap)
            .field("canTap", &EnergyController::canTap);
    }

    static constexpr float kShopDelay = 0.75f;

    engine::ObjectRef energyLable;  // carries the text label
    engine::ClipRef menuTap;
    bool canTap = true;

    void awake() override;  // checks the label
    void start() override;
    void update() override;

    // "23/10" for 23.
    static std::string energyText(int energy);

private:
    TapPattern taps;
};

}  // namespace game
