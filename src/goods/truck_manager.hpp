// The truck that carries goods to market. For now only its class-wide flag:
// set while the truck's loading panel is open, so the field ignores presses
// (planting reads it).
#pragma once

namespace game {

class TruckManager {
public:
    static inline bool truckLoadPanelIsActive = false;
};

}  // namespace game
