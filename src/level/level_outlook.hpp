// Whether a running level can still be won, from what is on the field: a
// level with no animal left, nothing on its way and no money to buy one is
// over long before its clock runs out, and the player is offered Retry at
// once instead of a wait for the fail time.
#pragma once

#include <optional>
#include <vector>

#include "shared/mission_config.hpp"

namespace game {

struct LevelOutlook {
    bool hadAnimals = false;            // the level has had an animal on its field
    bool animalAlive = false;           // a chicken or cow not dead (an alarmed one counts)
    bool goodsUnderway = false;         // goods on the field, a factory at work or the truck away
    int storedItems = 0;                // units in the storehouse
    int storedValue = 0;                // what they sell for
    int money = 0;                      // the in-level money
    std::optional<int> cheapestAnimal;  // the cheapest chicken or cow for sale
    bool bearsCome = false;             // bears may still arrive (they can be sold or butchered)
    std::vector<missions> unmet;        // missions not met yet

    // False only when nothing the player can do wins the level any more.
    bool canStillBeWon() const;
};

}  // namespace game
