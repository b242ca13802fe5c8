// The player profile: the only state that outlives a scene or a run, kept in
// the platform's profile store. Names its keys and the per-level stars, and the writes made
// to them; menus write their own keys through the same names. Energy, money and the career advance
// are counts: a negative stored value is reported once and reads as 0, and additions stop at the
// largest int instead of wrapping.
#pragma once

#include <optional>
#include <string>

#include "engine/profile_store.hpp"

namespace game {

class PlayerProfile {
public:
    static constexpr const char* kPlayerEnergy = "PlayerEnergy";
    static constexpr const char* kPlayerMoney = "PlayerMoney";
    static constexpr const char* kUserLevelAdvance = "userLevelAdvance";
    static constexpr const char* kLastPlayTime = "lastPlayTime";
    static constexpr const char* kSoundEnabled = "soundEnabled";
    static constexpr const char* kGameMode = "gameMode";
    static constexpr const char* kCareerLevelID = "careerLevelID";
    // "levelStars-3": the most stars level 3 was won with (1 to 3).
    static constexpr const char* kLevelStarsPrefix = "levelStars-";
    // The career level paid for on the map that has not opened yet; 0 for none.
    static constexpr const char* kPaidLevel = "paidLevel";
    static constexpr int kMaxStars = 3;

    explicit PlayerProfile(engine::ProfileStore& store) : store_(store) {}

    // Energy spent to start a level; 0 when never written.
    int playerEnergy() const;
    // The career money bank; 0 when never written.
    int playerMoney() const;
    int userLevelAdvance() const;

    // One atomic add to the stored value (never a write of a value read
    // earlier); the sum saturates and never drops below 0. False when the
    // write could not be stored.
    bool addEnergy(int amount);
    bool addMoney(int amount);

    // A won level, in one transaction: the prizes go to the career money and,
    // for a numbered level, the career advance moves on by one (only when the
    // level just won lies beyond it: replays and skipped levels do not jump)
    // and the level's stars are recorded. False, with nothing kept, when it
    // could not be stored.
    bool recordWin(int prizes, std::optional<int> levelNumber, int stars);

    // The map opens a career level, in one transaction: 1 energy from what is
    // stored now, the mode and the level to play, and a note of the level
    // paid for. The energy left goes to `energyLeft`.
    engine::ProfileStore::Spend payForLevel(int levelID, int* energyLeft);
    // The paid level is opening: its note goes. False when that could not be
    // stored: the level must then stay closed, or it would be paid back too.
    bool levelOpened();
    // At start-up: a level paid for that never opened (the game was killed
    // or failed in between) gives its energy back. True when it did.
    bool refundUnopenedLevel();

    // The most stars a level was won with; 0 when never won (or stored out of range).
    int levelStars(int levelNumber) const;
    // A won level's stars; a replay with fewer keeps the better record.
    bool recordStars(int levelNumber, int stars);
    static std::string levelStarsKey(int levelNumber);

private:
    int count(const char* key) const;
    bool addToCount(const char* key, int amount);

    engine::ProfileStore& store_;
};

}  // namespace game
