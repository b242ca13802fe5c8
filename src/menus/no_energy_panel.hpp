// The map's answer to a level tapped with no energy left: a panel that says so
// and offers every way to more. The menu's hourly prize ("NoEnergyPrize": the
// time until the menu offers it, or a way to the menu when it waits there), a
// video for one energy (the "BtnVideoAd" child, shown only while one is
// ready, as in the menu) and the shop ("NoEnergyShop"); "NoEnergyClose" puts
// the panel away. The panel's object starts inactive; the map shows it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class NoEnergyPanel final : public engine::Component {
public:
    static void describe(engine::Fields<NoEnergyPanel>& f) {
        f.field("menuTap", &NoEnergyPanel::menuTap)
            .field("notPossibleSfx", &NoEnergyPanel::notPossibleSfx)
            .field("prizeButton", &NoEnergyPanel::prizeButton)
            .field("prizeCaption", &NoEnergyPanel::prizeCaption)
            .field("videoButton", &NoEnergyPanel::videoButton)
            .field("shopButton", &NoEnergyPanel::shopButton)
            .field("spacing", &NoEnergyPanel::spacing);
    }

    static constexpr float kLeaveDelay = 1;

    engine::ClipRef menuTap, notPossibleSfx;
    // The offers, left to right; the ones on show are spread `spacing` apart
    // around the middle of the panel.
    engine::ObjectRef prizeButton, videoButton, shopButton;
    engine::ObjectRef prizeCaption;  // carries the prize's text label
    float spacing = 3.4f;

    // Checks the parts and builds the tap list.
    void awake() override;
    // Shown: the prize's wait and the offers' places, at once.
    void onEnable() override;
    void update() override;

    // Seconds until the menu offers its prize; 0 when it would now.
    std::int64_t secondsToPrize() const;
    // "42:07", "1:02:03".
    static std::string waitText(std::int64_t seconds);

private:
    void refresh();
    bool videoShown() const;
    TapPattern taps_;
    bool canTap_ = true;
};

}  // namespace game
