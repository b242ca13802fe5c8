// The career's rule for a level's gold and fail times, from the times the
// three bot players took on it with the clock open (no fail time reached):
// - gold: the full-speed bot's median times 1.15, so a player who plays well
//   and quickly reaches it;
// - fail on levels 1 to 45: the steady player's slowest times 1.3, so the
//   steady player wins them; on levels 1 to 12 also at least the casual
//   player's slowest times 1.15;
// - fail on levels 46 to the last: the steady player's time at a share of its
//   runs falling evenly from 0.9 at level 46 to 0.4 at the last, so the last
//   levels ask more of a steady player level by level;
// - never less than the full-speed bot's slowest times 1.3 (it wins every
//   level) nor the gold time plus 30 s;
// - and above all never more than 1.9 times the steady player's median, so
//   the steady player uses at least half the clock on every level (a run lost
//   with the clock open counts as the slowest).
// All times are rounded up to 5 s. The career tool sets every level's times
// by it and the daily farm its level's.
#pragma once

#include <optional>
#include <vector>

namespace game {

struct LevelTimes {
    int gold = 0;
    int fail = 0;
};

// The seconds of level clock each run took, nothing for a run not won.
using RunClocks = std::vector<std::optional<double>>;

class TimeRule {
public:
    // The fail time levels are played with while their times are measured.
    static constexpr int kOpenClock = 900;

    // [gold, fail] of level `number` of a career of `last` levels from the
    // players' runs; nothing when the full-speed bot did not win every run
    // or the steady player has none.
    static std::optional<LevelTimes> timesFor(int number, int last, const RunClocks& full,
                                              const RunClocks& steady, const RunClocks& casual);
};

}  // namespace game
