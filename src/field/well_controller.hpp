// The well: holds the water planting spends, one unit per grass patch. An
// empty well is refilled for money by tapping it; the water then rises to full
// over `fillDelay` seconds while the well pulses, and planting waits for it.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class WellController final : public engine::Component {
public:
    static void describe(engine::Fields<WellController>& f) {
        f.field("currentCapacity", &WellController::currentCapacity)
            .field("rechargePrice", &WellController::rechargePrice)
            .field("fillDelay", &WellController::fillDelay)
            .field("waterPriceText", &WellController::waterPriceText)
            .field("waterPriceHolder", &WellController::waterPriceHolder)
            .field("wellProgressBar", &WellController::wellProgressBar)
            .field("refillSfx", &WellController::refillSfx)
            .field("notPossibleSfx", &WellController::notPossibleSfx)
            .field("fullProgressBarLength", &WellController::fullProgressBarLength)
            .field("canTap", &WellController::canTap)
            .field("canRecharge", &WellController::canRecharge)
            .field("isRecharging", &WellController::isRecharging);
    }

    float currentCapacity = 5;  // planting lowers it by 1
    int rechargePrice = 25;
    int fillDelay = 5;                   // seconds a refill takes
    engine::ObjectRef waterPriceText;    // a TextLabel showing the price
    engine::ObjectRef waterPriceHolder;  // shown only while a refill is possible
    engine::ObjectRef wellProgressBar;   // its y scale shows the water
    engine::ClipRef refillSfx;
    engine::ClipRef notPossibleSfx;
    float fullProgressBarLength = 1;
    bool canTap = true;
    bool canRecharge = false;
    bool isRecharging = false;  // planting is refused meanwhile

    void awake() override;
    void update() override;

    void setProgressBar();
    // Times the meals a patch planted with this well's water holds: a deeper
    // well (a farm upgrade) waters richer grass, so one tap feeds longer.
    float grassRichness() const { return grassRichness_; }

private:
    int fullCapacity_ = 5;  // water units of this well when full
    float grassRichness_ = 1;
    engine::Routine rechargeWellWater();

    TapPattern taps_;
};

}  // namespace game
