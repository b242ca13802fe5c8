// The "Farm" scene: the player spends career coins on the farm's upgrades.
// One row per upgrade, named "Row-<key>" after the upgrade's profile key,
// holds its "Tier" and "Price" labels and its "BtnBuy" button; a tap on the
// button buys the next tier when the coins cover it (else the not-possible
// sound). "BtnBack" goes back where the farm was opened from (the map or the
// menu); the coins label ("MoneyUI") leads to the shop.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class FarmController final : public engine::Component {
public:
    static void describe(engine::Fields<FarmController>& f) {
        f.field("menuTap", &FarmController::menuTap)
            .field("buySfx", &FarmController::buySfx)
            .field("notPossibleSfx", &FarmController::notPossibleSfx)
            .field("moneyText", &FarmController::moneyText);
    }

    static constexpr float kBackDelay = 1;
    static constexpr float kShopDelay = 0.75f;
    static constexpr const char* kMapScene = "Map";
    static constexpr const char* kMenuScene = "Menu";

    engine::ClipRef menuTap, buySfx, notPossibleSfx;
    engine::ObjectRef moneyText;  // carries the career coins' label

    void awake() override;
    void update() override;
    void onLanguageChanged() override;

    // Writes every row's tier and price and the coins from the profile.
    void refresh();

private:
    TapPattern taps;
    bool canTap_ = true;
};

}  // namespace game
