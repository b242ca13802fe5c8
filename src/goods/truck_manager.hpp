// The truck ("Truck") that carries goods to market. A tap opens its loading
// panel when the storehouse holds goods of some value; the panel's close,
// cancel and sell buttons have the truck close it shortly after. A sale sends
// the truck on a ten-second trip: the field truck goes, a small map truck with
// the sale's price drives its road and back, then the horn sounds, the price
// is paid into the level's money and the field truck returns.
//
// What the rest of the level may use: truckLoadPanelIsActive, set while the
// panel is open (the pause page will not pause, planting ignores the field).
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "shared/goods_in_progress.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class TruckManager final : public engine::Component, public GoodsInProgress {
public:
    static void describe(engine::Fields<TruckManager>& f) {
        f.field("canTap", &TruckManager::canTap)
            .field("truckLoadPanel", &TruckManager::truckLoadPanel)
            .field("carHorn", &TruckManager::carHorn)
            .field("notPossibleSfx", &TruckManager::notPossibleSfx)
            .field("isOnTrip", &TruckManager::isOnTrip);
    }

    static constexpr float kTripSpeed = 0.1f;    // of the trip per second: 10 s there and back
    static constexpr float kRoadLength = 2.3f;   // map units to the turning point
    static constexpr float kCloseDelay = 0.15f;  // lets the panel's press show

    // Class-wide: the loading panel is open.

    bool canTap = true;
    // Optional: without it a tap with goods does nothing. Inactive while closed.
    engine::ObjectRef truckLoadPanel;
    engine::ObjectRef mapTruck;           // found by the tag "MapTruck"
    engine::ObjectRef mapTruckBody;       // "MapTruckBody": its x scale's sign is its facing
    engine::ObjectRef mapTruckMoneyText;  // "MapTruckMoneyText"
    engine::ClipRef carHorn;
    engine::ClipRef notPossibleSfx;
    bool isOnTrip = false;
    bool goodsUnderway() const override { return isOnTrip; }

    void awake() override;
    void update() override;
    // A level left with the panel open leaves the flag clear for the next.
    void onDestroy() override;

    // Called by the loading panel. sell(): the units worth `paid` have left
    // the storehouse; the trip starts (none when they fetch nothing) and the
    // panel closes shortly after.
    void sell(int paid);
    void refuseSale();
    void closeLoadPanel();

private:
    float speed_ = 1;  // a faster truck (a farm upgrade) makes the trip sooner
    engine::Routine exportHungerContent(int _itemsPrice);
    engine::Routine closeAfterPress();
    void openLoadPanel();
    void showFieldTruck(bool on);
    void findMapTruck();

    TapPattern taps_;
};

}  // namespace game
