// Whether a running level can still be won, from what is on the field: a
// level with no animal left, nothing on its way and no money to buy one is
// over long before its clock runs out, and the player is offered Retry at
// once instead of a wait for the fail time.
#pragma once

#include <optional>
#include <vector>

namespace game {

struct MissionKindRow;
class RecipeTable;

// A mission not met yet, as far as the outlook cares.
struct UnmetMission {
    bool countsAnimals = false;  // living animals, which stored goods never become
    bool bearsCanMeet = false;   // money, or goods a caught bear is or is made into
};

struct LevelOutlook {
    bool hadAnimals = false;            // the level has had an animal on its field
    bool animalAlive = false;           // a producer not dead (an alarmed one counts)
    bool goodsUnderway = false;         // goods on the field, a factory at work or the truck away
    int storedItems = 0;                // units in the storehouse
    int storedValue = 0;                // what they sell for
    int money = 0;                      // the in-level money
    std::optional<int> cheapestAnimal;  // the cheapest producer for sale
    bool bearsCome = false;             // bears may still arrive (they can be sold or butchered)
    std::vector<UnmetMission> unmet;    // missions not met yet

    // False only when nothing the player can do wins the level any more.
    bool canStillBeWon() const;
    // What a mission of this kind needs, the recipes saying what a caught bear
    // can be made into.
    static UnmetMission about(const MissionKindRow& kind, const RecipeTable& recipes);
};

}  // namespace game
