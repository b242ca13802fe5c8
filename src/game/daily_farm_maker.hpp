// The daily farm's maker, on the daily farm's object of the menu and the map:
// has the level writer make the day's candidates (DailyFarm) and the bot
// prove each in turn in a side game (bot::CandidateProof), with the open
// clock, by the steady, the full-speed and (early in the career) the casual
// player; the first candidate proved gets its gold and fail times from those
// runs by the career's rule (TimeRule) and is the day's level. The work goes
// a frame's share at a time, for the panel that shows its progress (the
// DailyLevelMaker seam).
#pragma once

#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "level/daily_farm.hpp"
#include "shared/daily_level_maker.hpp"

namespace game {

class DailyFarmMaker final : public engine::Component, public DailyLevelMaker {
public:
    static void describe(engine::Fields<DailyFarmMaker>& f) {
        f.field("framesPerStep", &DailyFarmMaker::framesPerStep);
    }

    // Frames of the side game played in one frame of the game: about 25 ms
    // on the desktop, twice that in a phone's browser, so the bar moves and
    // the window answers while a day's level is made in a second or two.
    int framesPerStep = 1000;

    std::unique_ptr<DailyLevelWork> startDay(int day, int reachedLevel) override;

    // The calendar date of a day (days since 1970-01-01, as DailyRecord::dayOf).
    static CalendarDate dateOf(int day);
};

}  // namespace game
