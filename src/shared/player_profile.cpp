/*
 * Keeps the player's lasting progress in the profile store, grouping writes that belong together
 * into transactions. Paying for a level leaves a note in the store, which opening the level
 * clears. If the note is still there at the next start-up, the energy is given back.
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

bool PlayerProfile::recordWin(int prizes, std::optional<int> levelNumber, int stars) {
    return store_.transaction([&] {
        // Returning false from the body abandons the whole transaction, so no advance or stars are
        // kept without the prize money.
        if (!addMoney(prizes)) return false;
        if (!levelNumber) return true;
        const int advance = userLevelAdvance();
        // The advance moves one step at most: at 4, winning level 5 or level 9 both give 5, while
        // replaying level 4 leaves it at 4.
        if (advance < *levelNumber) store_.setInt(kUserLevelAdvance, advance + 1);
        return recordStars(*levelNumber, stars);
    });
}

engine::ProfileStore::Spend PlayerProfile::payForLevel(int levelID, int* energyLeft) {
    engine::ProfileStore::Spend paid = engine::ProfileStore::Spend::NotStored;
    const bool stored = store_.transaction([&] {
        paid = store_.spendIfEnough(kPlayerEnergy, 1, energyLeft);
        // Too little energy is an answer, not a storage failure, so the body still returns true
        // and the outcome travels out through paid.
        if (paid != engine::ProfileStore::Spend::Spent) return true;
        store_.setString(kGameMode, "CAREER");
        store_.setInt(kCareerLevelID, levelID);
        // Written together with the energy spend, so a stored payment has its note. levelID must
        // not be 0, which here means that nothing is paid for.
        store_.setInt(kPaidLevel, levelID);
        return true;
    });
    // paid may already say Spent although the transaction was not kept, so it is overruled here
    // and the energy is read again from the store.
    if (!stored) {
        if (energyLeft) *energyLeft = playerEnergy();
        return engine::ProfileStore::Spend::NotStored;
    }
    return paid;
}

bool PlayerProfile::levelOpened() {
    return store_.transaction([&] {
        if (store_.getInt(kPaidLevel) != 0) store_.setInt(kPaidLevel, 0);
        return true;
    });
}

bool PlayerProfile::refundUnopenedLevel() {
    bool refunded = false;
    store_.transaction([&] {
        refunded = store_.getInt(kPaidLevel) != 0;
        if (!refunded) return true;
        // Clearing the note and returning the energy share one transaction, so one payment cannot
        // be refunded twice.
        store_.setInt(kPaidLevel, 0);
        return addEnergy(1);
    });
    // The transaction's own result is not looked at. A note that still stands shows the refund was
    // not stored, and the answer is then false.
    return refunded && store_.getInt(kPaidLevel) == 0;
}

std::string PlayerProfile::levelStarsKey(int levelNumber) {
    return kLevelStarsPrefix + std::to_string(levelNumber);
}

int PlayerProfile::levelStars(int levelNumber) const {
    const std::string key = levelStarsKey(levelNumber);
    if (!store_.hasKey(key)) return 0;
    return store_.getIntInRange(key, 0, kMaxStars);
}

bool PlayerProfile::recordStars(int levelNumber, int stars) {
    stars = std::clamp(stars, 0, kMaxStars);
    // A record that cannot be read is kept as it is, not replaced.
    return store_.transaction([&] {
        if (stars > levelStars(levelNumber)) store_.setInt(levelStarsKey(levelNumber), stars);
        return true;
    });
}

}  // namespace game
