/*
 * Reads and writes the player's saved progress through the profile store, keeping no copy, so each
 * getter shows what is stored now. Counts go through count and addToCount, while stars have one
 * key per level, and both the career step and the star record only move upward.
 */
#include "shared/player_profile.hpp"

#include "engine/profile_store.hpp"

namespace game {

int PlayerProfile::count(const char* key) const {
    return store_.count(key);
}

bool PlayerProfile::addToCount(const char* key, int amount) {
    return store_.addToCount(key, amount).has_value();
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

bool PlayerProfile::addEnergy(int amount) {
    return addToCount(kPlayerEnergy, amount);
}

bool PlayerProfile::addMoney(int amount) {
    return addToCount(kPlayerMoney, amount);
}

void PlayerProfile::payLevelPrizes(int prizes) {
    addMoney(prizes);
}

void PlayerProfile::advanceCareer(int levelNumber) {
    // Read and write share one transaction, so the step builds on the value it replaces. With 3
    // stored, winning level 7 stores 4 and winning level 3 writes nothing.
    store_.transaction([&] {
        const int advance = userLevelAdvance();
        if (advance < levelNumber) store_.setInt(kUserLevelAdvance, advance + 1);
        return true;
    });
}

std::string PlayerProfile::levelStarsKey(int levelNumber) {
    return kLevelStarsPrefix + std::to_string(levelNumber);
}

int PlayerProfile::levelStars(int levelNumber) const {
    const std::string key = levelStarsKey(levelNumber);
    if (!store_.hasKey(key)) return 0;
    return store_.getIntInRange(key, 0, kMaxStars);
}

void PlayerProfile::recordStars(int levelNumber, int stars) {
    stars = std::clamp(stars, 0, kMaxStars);
    if (stars > levelStars(levelNumber)) store_.setInt(levelStarsKey(levelNumber), stars);
}

}  // namespace game
