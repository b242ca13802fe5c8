// The "Farm" scene: the player spends career coins on the farm's upgrades.
// One row per upgrade, named "Row-<key>" after the upgrade's profile key,
// holds its "Tier" and "Price" labels, its "BtnBuy" button and its
// "Picture", which shows the upgrades table's picture of it; a tap on the
// button buys the next tier when the coins cover it. A button whose price the
// coins do not cover is dimmed, and a tap on it plays the not-possible sound
// and pulses the coins. Taps on the buttons are spaced, so a double tap buys
// one tier. "BtnBack" goes back where the farm was opened from (the map or
// the menu); the coins label ("MoneyUI") leads to the shop.
#pragma once

#include <map>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/farm_upgrades.hpp"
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
    // Seconds after a Buy tap before the next tap is taken.
    static constexpr float kBuySpacing = 0.5f;
    // The tint of a Buy button the coins do not cover, and of its price.
    static constexpr engine::Color kDimmed{0.55f, 0.55f, 0.55f, 1};

    engine::ClipRef menuTap, buySfx, notPossibleSfx;
    engine::ObjectRef moneyText;  // carries the career coins' label; pulses when they are short

    void awake() override;
    void update() override;
    void onLanguageChanged() override;

    // Writes every row's tier and price and the coins from the profile.
    void refresh();

private:
    void buy(Upgrade kind);

    TapPattern taps;
    // The tier each row showed when the page was last written: a buy is for that tier only.
    std::map<Upgrade, int> shownTier_;
    bool canTap_ = true;
};

}  // namespace game
