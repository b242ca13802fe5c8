/*
 * Reads and writes career values straight through the profile store and keeps no copy of its own,
 * so each call works on the latest stored number.
 */
#include "level/player_profile.hpp"

#include "engine/profile_store.hpp"

#include <limits>

namespace game {

int PlayerProfile::playerMoney() const {
    return store_.getInt(kPlayerMoney);
}

int PlayerProfile::userLevelAdvance() const {
    return store_.getInt(kUserLevelAdvance);
}

void PlayerProfile::payLevelPrizes(int prizes) {
    store_.setInt(kPlayerMoney, store_.getInt(kPlayerMoney) + prizes);
}

// With a stored advance of 4, winning level 7 stores 5, while winning level 4 again changes
// nothing.
void PlayerProfile::advanceCareer(int levelNumber) {
    const int advance = store_.getInt(kUserLevelAdvance);
    if (advance < levelNumber) store_.setInt(kUserLevelAdvance, advance + 1);
}

int PlayerProfile::playerEnergy() const {
    return store_.getInt(kPlayerEnergy);
}

void PlayerProfile::addEnergy(int amount) {
    store_.setInt(kPlayerEnergy, saturatingAdd(store_.getInt(kPlayerEnergy), amount));
}

void PlayerProfile::addMoney(int amount) {
    store_.setInt(kPlayerMoney, saturatingAdd(store_.getInt(kPlayerMoney), amount));
}

int PlayerProfile::saturatingAdd(int a, int b) {
    // Summed in the wider type because an int sum could overflow before the limits were tested;
    // the largest int plus 1 gives the largest int.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace game
