// The seam through which the menus have a day's level made and proved without
// seeing the level writer or the bot: a component implementing
// DailyLevelMaker sits on the daily farm's own object, where the panel finds
// it (getComponent<DailyLevelMaker>()).
#pragma once

#include <memory>
#include <string>

namespace game {

// One day's level being made and proved, a frame's share at a time.
class DailyLevelWork {
public:
    virtual ~DailyLevelWork() = default;
    // Does one frame's share of the work; true once it is done.
    virtual bool step() = 0;
    // How far it has come, 0 to 1, for the progress bar.
    virtual double progress() const = 0;
    // Once done: the scene text of the proved level, "" when no candidate
    // of the day passed the proof.
    virtual const std::string& sceneText() const = 0;
    // Once done, one line for the log: the day, the candidate that passed,
    // its proof's runs and a fingerprint of its text, so two devices can be
    // seen to have made the very same level.
    virtual std::string summary() const = 0;
};

class DailyLevelMaker {
public:
    virtual ~DailyLevelMaker() = default;
    // Starts making the level of `day` (DailyRecord::dayOf) for a player who
    // has reached career level `reachedLevel`.
    virtual std::unique_ptr<DailyLevelWork> startDay(int day, int reachedLevel) = 0;
};

}  // namespace game
