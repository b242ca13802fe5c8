// The daily farm: a level made from a calendar date, the same for every player
// on that day and another the next, on the field of a career level the player
// has reached, with missions drawn from the career levels up to that one that
// need nothing that field lacks, never larger than the career has asked for
// by then. The one level writer (LevelWriter) writes it. A candidate number
// gives the day's next level when one is turned down (the bot's proof).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/time_rule.hpp"

namespace game {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

// Days from 1970-01-01 (negative before it), by the proleptic Gregorian calendar.
std::int64_t dayNumber(CalendarDate date);

struct DailyLevel {
    std::string sceneText;  // the scene file's text, on the level base
    LevelTimes times;       // the gold and fail times it was written with
    int levelNumber = 1;    // the reached level: its prize, and its place in the time rule
    int fieldLevel = 1;     // the career level whose field, animals, shop and bears it has
};

class DailyFarm {
public:
    // `assetDir` holds career.json, the tables and the templates (build/assets).
    // Throws LevelWriteError when they are missing or broken.
    explicit DailyFarm(const std::string& assetDir);
    ~DailyFarm();
    DailyFarm(const DailyFarm&) = delete;
    DailyFarm& operator=(const DailyFarm&) = delete;

    // The day's level number `candidate` (0 first) for a player who has
    // reached career level `reachedLevel` (held to 1 .. careerLength()). Its
    // fail time is TimeRule::kOpenClock, for the proof's runs, and its gold
    // time its field level's; `times` (from TimeRule::timesFor on those runs)
    // writes the same level with its own times.
    DailyLevel make(CalendarDate date, int candidate, int reachedLevel) const;
    DailyLevel make(CalendarDate date, int candidate, int reachedLevel, LevelTimes times) const;

    // The number of career levels (the time rule's last level).
    int careerLength() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The day's scene text in one call (reads the assets each time).
std::string dailyLevelScene(const std::string& assetDir, CalendarDate date, int candidate,
                            int reachedLevel);

}  // namespace game
