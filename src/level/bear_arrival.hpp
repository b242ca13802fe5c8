// The bears' arrival, for the level controller of a level with bears: a
// shadow grows in the middle of the field, then the bear comes, harming no
// animal for its first moments; the next may come 45 to 90 seconds later.
#pragma once

#include "engine/routine.hpp"

namespace game {

class GameController;

class BearArrival {
public:
    explicit BearArrival(GameController& level) : c_(level) {}

    // Runs as a routine of the controller. Does nothing unless the controller's
    // canCreateBear is set; `override` 1 (key B) sets it when no bear is on
    // the field.
    engine::Routine arrive(int override);

private:
    GameController& c_;
};

}  // namespace game
