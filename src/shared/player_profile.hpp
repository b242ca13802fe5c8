// The player profile: the only state that outlives a scene or a run, kept in
// the platform's profile store. Names its seven keys and the per-level stars, and the writes made
// to them; menus write their own keys through the same names. Energy, money and the career advance
// are counts: a negative stored value is reported once and reads as 0, and additions stop at the
// largest int instead of wrapping.
#pragma once

#include <string>

namespace engine {
class ProfileStore;
}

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

    // A won level: adds the prizes to the career money.
    void payLevelPrizes(int prizes);
    // A won level: the furthest level won moves on by one, and only when the
    // level just won lies beyond it (replays and skipped levels do not jump).
    void advanceCareer(int levelNumber);

    // The most stars a level was won with; 0 when never won (or stored out of range).
    int levelStars(int levelNumber) const;
    // A won level's stars; a replay with fewer keeps the better record.
    void recordStars(int levelNumber, int stars);
    static std::string levelStarsKey(int levelNumber);

private:
    int count(const char* key) const;
    bool addToCount(const char* key, int amount);

    engine::ProfileStore& store_;
};

}  // namespace game
