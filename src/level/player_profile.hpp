// The player profile: the only state that outlives a scene or a run, kept in
// the platform's profile store. Names its seven keys and the level's writes to
// it; menus write their own keys through the same names.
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

    explicit PlayerProfile(engine::ProfileStore& store) : store_(store) {}

    // The career money bank; 0 when never written.
    int playerMoney() const;
    int userLevelAdvance() const;

    // A won level: adds the prizes to the career money, read just before writing.
    void payLevelPrizes(int prizes);
    // A won level: the furthest level won moves on by one, and only when the
    // level just won lies beyond it (replays and skipped levels do not jump).
    void advanceCareer(int levelNumber);

    // Energy spent to start a level; 0 when never written.
    int playerEnergy() const;
    // Adds to the stored energy, read just before writing; saturates instead of wrapping.
    void addEnergy(int amount);
    // Adds to the career money, read just before writing; saturates instead of wrapping.
    void addMoney(int amount);

    // a + b held to the range of int.
    static int saturatingAdd(int a, int b);

private:
    engine::ProfileStore& store_;
};

}  // namespace game
