#include "level/player_profile.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/profile_store.hpp"

namespace game {

int PlayerProfile::playerMoney() const {
    return store_.getInt(kPlayerMoney);
}

int PlayerProfile::userLevelAdvance() const {
    return store_.getInt(kUserLevelAdvance);
}

int PlayerProfile::addEnergy(int amount) {
    const std::int64_t sum = std::int64_t{store_.getInt(kPlayerEnergy)} + amount;
    const int value = static_cast<int>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    store_.setInt(kPlayerEnergy, value);
    return value;
}

void PlayerProfile::payLevelPrizes(int prizes) {
    store_.setInt(kPlayerMoney, store_.getInt(kPlayerMoney) + prizes);
}

void PlayerProfile::advanceCareer(int levelNumber) {
    const int advance = store_.getInt(kUserLevelAdvance);
    if (advance < levelNumber) store_.setInt(kUserLevelAdvance, advance + 1);
}

}  // namespace game
