// The main menu, hub of the menus: seeds the energy on the first run, offers
// the return prize at most once an hour and leads to the map, the shop, the
// credits, or out of the game. Taps in the menu's first second are ignored.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace engine {
class Clock;
class ProfileStore;
}  // namespace engine

namespace game {

class MenuController final : public engine::Component {
public:
    static void describe(engine::Fields<MenuController>& f) {
        f.field("canTap", &MenuController::canTap)
            .field("tapSfx", &MenuController::tapSfx)
            .field("prizeCoin", &MenuController::prizeCoin)
            .field("timestamp", &MenuController::timestamp);
    }

    // The menu's clock counts from 1970-01-01 08:00:00 UTC.
    static constexpr std::int64_t kEpochStart = 8 * 3600;
    static constexpr int kPrizeInterval = 3600;  // seconds between two return prizes
    static constexpr int kFirstRunEnergy = 10;
    static constexpr int kPrizeEnergy = 3;
    static constexpr float kTapDelay = 1;  // the first second, and the wait before acting
    static constexpr float buttonAnimationSpeed = 9;

    bool canTap = false;
    engine::ClipRef tapSfx;
    engine::ObjectRef prizeCoin;  // shown while a return prize is on offer
    std::int64_t timestamp = 0;   // seconds since kEpochStart when the menu was created

    // Menu creation: normal time, the prize check, the tap gate, the first-run energy.
    void awake() override;
    void update() override;

    // Shows the prize icon when the last offer is an hour old or there never was one.
    void giveTimePrize();

    // The menu's clock: seconds since kEpochStart.
    static std::int64_t menuTime(const engine::Clock& clock);
    // Seconds until a menu opened at `now` (menu time) offers the return
    // prize: 0 when it would offer one now. A clock set back before the last
    // offer makes the wait longer than an hour, as the offer rule has it.
    static std::int64_t secondsToNextPrize(const engine::ProfileStore& store, std::int64_t now);

private:
    void buildTapList();
    TapPattern taps;
};

}  // namespace game
