#include "level/player_profile.hpp"

#include "engine/profile_store.hpp"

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

void PlayerProfile::advanceCareer(int levelNumber) {
    const int advance = store_.getInt(kUserLevelAdvance);
    if (advance < levelNumber) store_.setInt(kUserLevelAdvance, advance + 1);
}

}  // namespace game
