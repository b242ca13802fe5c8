// The daily farm's record in the player profile: the last day its level was
// played, that day's best time and most stars, the streak of days played in
// a row up to it, and the last day it paid its prize. Days are calendar days
// in UTC (days since 1970-01-01), so every player's day turns at the same
// moment. Every number is range-checked on reading: a value outside its range
// reads as nothing kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/profile_store.hpp"

namespace game {

class DailyRecord {
public:
    // The scene name the daily level is played under.
    static constexpr const char* kScene = "DailyFarm";
    static constexpr const char* kDay = "dailyDay";
    static constexpr const char* kBestTime = "dailyBestTime";
    static constexpr const char* kStars = "dailyStars";
    static constexpr const char* kStreak = "dailyStreak";
    static constexpr const char* kPaidDay = "dailyPaidDay";
    // Far beyond any clock (the year 10000 is day 2932897).
    static constexpr int kMaxDay = 3'000'000;
    static constexpr int kMaxSeconds = 24 * 3600;

    struct Day {
        int day = 0;       // the last day played; 0 for never
        int bestTime = 0;  // its best winning clock, seconds; 0 for no win that day
        int stars = 0;     // its most stars, 0 to 3
        int streak = 0;    // days played in a row up to `day`
        int paidDay = 0;   // the last day the prize was paid; 0 for never
    };

    // The calendar day of a time in seconds since 1970 (UTC), within [0, kMaxDay].
    static int dayOf(std::int64_t unixSeconds);

    // The career level whose content the daily farm is made from: the
    // furthest the player has won (the first for a new player), among the
    // career levels ("GameLevel-") of the build list.
    static int reachedLevel(int userLevelAdvance, const std::vector<std::string>& buildList);

    explicit DailyRecord(engine::ProfileStore& store) : store_(store) {}

    Day read() const;
    // What the player sees on `today`: the streak still runs when the last
    // day played was today or yesterday (else 0), and the best time and stars
    // are today's (else 0).
    Day asOf(int today) const;

    // The daily level of `today` ended, in one transaction: the streak grows
    // by the first play of a day after the day before, starts again at 1
    // after a gap (or a clock set back); a win keeps the better time and
    // stars of the day and, the first time on a day later than the last one
    // paid, pays `prize` coins, at most `maxPrize`. The record afterwards and
    // the coins paid, or nothing when it could not be stored.
    struct Outcome {
        Day record;
        int paid = 0;
    };
    std::optional<Outcome> recordPlay(int today, bool won, int seconds, int stars, int prize,
                                      int maxPrize);

private:
    engine::ProfileStore& store_;
};

}  // namespace game
