#include "shared/player_profile.hpp"

#include <algorithm>
#include <limits>

#include "engine/profile_store.hpp"
#include "engine/saturating.hpp"

namespace game {

int PlayerProfile::count(const char* key) const {
    return store_.getIntInRange(key, 0, std::numeric_limits<int>::max());
}

void PlayerProfile::addToCount(const char* key, int amount) {
    store_.setInt(key, std::max(0, engine::saturatingAdd(count(key), amount)));
}

int PlayerProfile::playerEnergy() const {
    return count(kPlayerEnergy);
}

int PlayerProfile::playerMoney() const {
    return count(kPlayerMoney);
}

int PlayerProfile::userLevelAdvance() const {
    return count(kUserLevelAdvance);
}

void PlayerProfile::addEnergy(int amount) {
    addToCount(kPlayerEnergy, amount);
}

void PlayerProfile::addMoney(int amount) {
    addToCount(kPlayerMoney, amount);
}

void PlayerProfile::payLevelPrizes(int prizes) {
    addMoney(prizes);
}

void PlayerProfile::advanceCareer(int levelNumber) {
    const int advance = userLevelAdvance();
    if (advance < levelNumber) store_.setInt(kUserLevelAdvance, advance + 1);
}

}  // namespace game
