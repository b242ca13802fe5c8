/*
 * Makes today's level in small steps and switches to it when it is ready. A tap on "BtnDaily" has
 * the maker on the same object start a job, held in work_; each update steps that job once, moves
 * the bar and, at the end, either reports that there is no level or registers the text as a scene
 * and loads it. Closing the panel drops the job, so work_ alone decides whether update has
 * anything to do beyond the taps.
 */
#include "menus/daily_farm_panel.hpp"

#include <algorithm>
#include <string>

#include "engine/clock.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_loader.hpp"
#include "engine/scene_manager.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "shared/daily_record.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void DailyFarmPanel::awake() {
    needSoundSource(*this);
    maker_ = getComponent<DailyLevelMaker>();
    if (!maker_) sceneFault(*this, "DailyFarmPanel", "needs a daily level maker on its object");
    for (auto [part, field] : {std::pair{&panel, "panel"}, std::pair{&status, "status"},
                               std::pair{&barFill, "barFill"}}) {
        if (!*part) sceneFault(*this, field, "the panel needs this part");
    }
    if (!status->getComponent<engine::TextLabel>())
        sceneFault(*this, "status", "carries no text label");
    if (streak && !streak->getComponent<engine::TextLabel>())
        sceneFault(*this, "streak", "carries no text label");
    // The full bar's scale and place are read once, before any progress shrinks it. showProgress
    // always works from these two, so repeated calls do not add up.
    fillScale_ = barFill->transform().localScale();
    fillPosition_ = barFill->transform().localPosition();
    panel->setActive(false);

    taps_.pointer = TapPointer::TouchThenMouse;
    taps_.pressFactor = 1.1f;
    taps_.actions = {
        {.matches = byName("BtnDaily"),
         .pressAnimation = true,
         .sound = tapSfx,
         .act = [this](const engine::ObjectRef&) { open(); }},
        {.matches = byName("DailyClose"),
         .sound = tapSfx,
         .act = [this](const engine::ObjectRef&) { close(); }},
    };
}

void DailyFarmPanel::start() {
    showStreak();
}

// Worked out anew on each call, so an open() after the day has changed asks for the new day's
// level.
int DailyFarmPanel::today() const {
    return DailyRecord::dayOf(clock().nowUnixSeconds());
}

void DailyFarmPanel::open() {
    panel->setActive(true);
    showStatus("daily.making");
    showProgress(0);
    const int reached = DailyRecord::reachedLevel(PlayerProfile(profile()).userLevelAdvance(),
                                                  scenes().buildList());
    // The assignment drops a job still running, so opening again starts the making over.
    work_ = maker_->startDay(today(), reached);
}

void DailyFarmPanel::close() {
    work_.reset();
    panel->setActive(false);
}

void DailyFarmPanel::update() {
    taps_.tick(*this, canTap_);
    if (!work_) return;
    const bool done = work_->step();
    showProgress(work_->progress());
    if (!done) return;
    // The text and the summary are taken out first, because the reset below destroys the job. With
    // work_ empty, the next update stops early and the result is handled once.
    const std::string text = work_->sceneText();
    log().info(work_->summary());
    work_.reset();
    if (text.empty()) {
        showStatus("daily.none");
        return;
    }
    showStatus("daily.ready");
    // The scene's text and its place in the build list come before the load that asks for it by
    // name.
    engine().loader().addSceneText(DailyRecord::kScene, text);
    scenes().addToBuildList(DailyRecord::kScene);
    scenes().load(DailyRecord::kScene);
}

void DailyFarmPanel::showProgress(double share) {
    shown_ = std::clamp(share, 0.0, 1.0);
    // The bar grows from its left end.
    const auto s = static_cast<float>(shown_);
    engine::Transform& t = barFill->transform();
    // For a full scale of 4 centred on x 0, a share of 0.25 gives scale 1 and centre -1.5: the
    // left end stays at -2.
    t.setLocalScale({fillScale_.x * s, fillScale_.y, fillScale_.z});
    t.setLocalPosition(
        {fillPosition_.x - fillScale_.x * (1 - s) / 2, fillPosition_.y, fillPosition_.z});
}

void DailyFarmPanel::showStatus(const char* key) {
    // Only the pointer is kept, for onLanguageChanged, so the key must outlive the panel, as a
    // string literal does.
    statusKey_ = key;
    status->getComponent<engine::TextLabel>()->text = strings().text(key);
}

void DailyFarmPanel::showStreak() {
    if (!streak) return;
    auto* label = streak->getComponent<engine::TextLabel>();
    const int days = DailyRecord(profile()).asOf(today()).streak;
    label->text = days > 0 ? strings().count("daily.streak", days) : "";
}

void DailyFarmPanel::onLanguageChanged() {
    showStatus(statusKey_);
    showStreak();
}

}  // namespace game
