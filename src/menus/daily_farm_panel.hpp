// The daily farm's button and panel, on the menu and the map (template
// DailyFarm). "BtnDaily" opens the panel and has today's level made and
// proved by the maker on the same object (the DailyLevelMaker seam), a
// frame's share at a time, while the bar fills; then the level opens as the
// scene DailyRecord::kScene, without energy. When no candidate of the day
// passes, the panel says so; "DailyClose" puts it away at any time. The
// button's streak label shows the days played in a row.
#pragma once

#include <memory>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "shared/daily_level_maker.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class DailyFarmPanel final : public engine::Component {
public:
    static void describe(engine::Fields<DailyFarmPanel>& f) {
        f.field("tapSfx", &DailyFarmPanel::tapSfx)
            .field("panel", &DailyFarmPanel::panel)
            .field("status", &DailyFarmPanel::status)
            .field("barFill", &DailyFarmPanel::barFill)
            .field("streak", &DailyFarmPanel::streak);
    }

    engine::ClipRef tapSfx;
    engine::ObjectRef panel;    // starts hidden
    engine::ObjectRef status;   // carries the text label of what is going on
    engine::ObjectRef barFill;  // its x scale, from its left end, shows the progress
    engine::ObjectRef streak;   // optional: the streak's text label by the button

    // Checks the parts, hides the panel and builds the tap list.
    void awake() override;
    // The streak as the profile has it when the scene starts.
    void start() override;
    void update() override;
    void onLanguageChanged() override;

    // Opens the panel and starts making today's level.
    void open();
    void close();
    // Whether today's level is being made.
    bool working() const { return work_ != nullptr; }
    // The bar's share, 0 to 1.
    double shownProgress() const { return shown_; }

private:
    void showProgress(double share);
    void showStatus(const char* key);
    void showStreak();
    int today() const;

    DailyLevelMaker* maker_ = nullptr;
    std::unique_ptr<DailyLevelWork> work_;
    TapPattern taps_;
    bool canTap_ = true;
    engine::Vec3 fillScale_, fillPosition_;
    double shown_ = 0;
    const char* statusKey_ = "daily.making";
};

}  // namespace game
