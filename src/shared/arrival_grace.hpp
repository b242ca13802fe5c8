// The level controller brings bears in without seeing the field subsystem: a
// bear's component implements this so the newcomer harms no animal for its
// first moments. begin is called as the bear appears, end when the grace is over.
#pragma once

namespace game {

class ArrivalGrace {
public:
    virtual void beginArrivalGrace() = 0;
    virtual void endArrivalGrace() = 0;

protected:
    ~ArrivalGrace() = default;
};

}  // namespace game
