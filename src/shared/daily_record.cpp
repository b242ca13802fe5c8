/*
 * Turns clock times into day numbers and keeps the daily farm's record in the profile store.
 * Reading goes through read(), which range-checks what is stored; asOf() then blanks what no
 * longer holds on the given day. recordPlay() reads, updates and writes the record inside one
 * store transaction, together with the coins of a prize, so that record and money change together.
 */
#include "shared/daily_record.hpp"

#include <algorithm>

#include "shared/player_profile.hpp"

namespace game {

int DailyRecord::dayOf(std::int64_t unixSeconds) {
    const std::int64_t day = unixSeconds >= 0 ? unixSeconds / 86400 : 0;
    // The minimum is taken in 64 bits, so the narrowing to int cannot overflow. For example,
    // 172805 seconds is day 2, and a negative time is day 0.
    return static_cast<int>(std::min<std::int64_t>(day, kMaxDay));
}

int DailyRecord::reachedLevel(int userLevelAdvance, const std::vector<std::string>& buildList) {
    int levels = 0;
    for (const std::string& name : buildList) {
        if (name.starts_with("GameLevel-")) ++levels;
    }
    // The upper bound is at least 1 because std::clamp needs low <= high even when the list has no
    // career level. With 30 levels, 0 gives 1 and 40 gives 30.
    return std::clamp(userLevelAdvance, 1, std::max(1, levels));
}

DailyRecord::Day DailyRecord::read() const {
    Day d;
    d.day = store_.getIntInRange(kDay, 0, kMaxDay);
    d.bestTime = store_.getIntInRange(kBestTime, 0, kMaxSeconds);
    d.stars = store_.getIntInRange(kStars, 0, PlayerProfile::kMaxStars);
    // A streak is never longer than the days up to the last one played.
    d.streak = store_.getIntInRange(kStreak, 0, kMaxDay);
    if (d.streak > d.day + 1) d.streak = 0;
    d.paidDay = store_.getIntInRange(kPaidDay, 0, kMaxDay);
    return d;
}

DailyRecord::Day DailyRecord::asOf(int today) const {
    Day d = read();
    if (d.day != today) {
        d.bestTime = 0;
        d.stars = 0;
        if (d.day + 1 != today) d.streak = 0;
    }
    return d;
}

std::optional<DailyRecord::Outcome> DailyRecord::recordPlay(int today, bool won, int seconds,
                                                            int stars, int prize, int maxPrize) {
    today = std::clamp(today, 0, kMaxDay);
    seconds = std::clamp(seconds, 0, kMaxSeconds);
    stars = std::clamp(stars, 0, PlayerProfile::kMaxStars);
    Outcome out;
    const bool stored = store_.transaction([&] {
        Day d = read();
        out.paid = 0;
        if (d.day != today) {
            // With day 100 and a streak of 4 stored, playing on day 101 gives 5, while day 103 or
            // day 99 gives 1.
            d.streak = d.day + 1 == today && d.streak > 0 ? d.streak + 1 : 1;
            d.day = today;
            d.bestTime = 0;
            d.stars = 0;
        } else if (d.streak == 0) {
            d.streak = 1;
        }
        if (won) {
            // A win at 0:00 is still a win: a best time is at least a second.
            const int clock = std::max(1, seconds);
            d.bestTime = d.bestTime == 0 ? clock : std::min(d.bestTime, clock);
            d.stars = std::max(d.stars, stars);
            // Compared with the last paid day, not the last played one, so a clock set back to an
            // earlier day cannot earn a second prize.
            if (today > d.paidDay) {
                out.paid = std::clamp(prize, 0, std::max(0, maxPrize));
                d.paidDay = today;
                if (!store_.addToCount(PlayerProfile::kPlayerMoney, out.paid)) return false;
            }
        }
        store_.setInt(kDay, d.day);
        store_.setInt(kBestTime, d.bestTime);
        store_.setInt(kStars, d.stars);
        store_.setInt(kStreak, d.streak);
        store_.setInt(kPaidDay, d.paidDay);
        out.record = d;
        return true;
    });
    if (!stored) return std::nullopt;
    return out;
}

}  // namespace game
