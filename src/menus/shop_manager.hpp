// The shop screen: a card per pack opens its panel, the panel's item button
// buys the pack through the purchase manager, cancel closes the panels and
// back (or Escape, at once) returns to the main menu.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class ShopManager final : public engine::Component {
public:
    static void describe(engine::Fields<ShopManager>& f) {
        f.field("canTap", &ShopManager::canTap)
            .field("tapSfx", &ShopManager::tapSfx)
            .field("BuyEnergyPlane", &ShopManager::BuyEnergyPlane)
            .field("BuyCoinPlane", &ShopManager::BuyCoinPlane);
    }

    static constexpr float buttonAnimationSpeed = 9;

    bool canTap = true;
    engine::ClipRef tapSfx;
    engine::ObjectRef BuyEnergyPlane;
    engine::ObjectRef BuyCoinPlane;

    // Both panels start hidden.
    void awake() override;
    void update() override;

private:
    void buildTapList();
    TapPattern taps;
};

}  // namespace game
