/*
 * Animates the result panel: start() sets its final facts and update() plays them in over time.
 * start() picks the banner, works out the stars and the shortfalls of a lost level, and queues the
 * numbers that count up. update() then lights the stars and runs the counters from one elapsed
 * time that begins with the panel. The shortfalls and the banner's key are kept, so a language
 * change can word them again.
 */
#include "level/result_panel_show.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "effects/scale_bump.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "level/level_numbers.hpp"
#include "level/mission_shortfall.hpp"
#include "shared/mission_kinds.hpp"
#include "shared/level_state.hpp"
#include "shared/mission_pills.hpp"
#include "shared/scene_fault.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

namespace {

constexpr float kFirstStar = 0.45f;  // seconds after the panel shows
// With the first star at 0.45 seconds, the others follow at 0.80 and 1.15.
constexpr float kStarSpacing = 0.35f;
constexpr float kCountDelay = 0.3f;

// Skips ahead to the first digit or minus sign and reads up to the next character that is no
// digit, so "+250 coins" gives 250. Text without a number gives 0.
long long numberIn(const std::string& text) {
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && (*first < '0' || *first > '9') && *first != '-') ++first;
    std::from_chars(first, last, value);
    return value;
}

}  // namespace

// Both limits are inclusive and the halving rounds down. With a gold time of 60 and a fail time of
// 125, a win within 60 seconds earns three stars, within 92 two, and any later win one.
// ResultPanel stores stars from this same function, so the stored and the shown count agree.
int ResultPanelShow::starsFor(bool won, int seconds, int goldTime, int failTime) {
    if (!won) return 0;
    if (seconds <= goldTime) return 3;
    if (seconds <= goldTime + (failTime - goldTime) / 2) return 2;
    return 1;
}

void ResultPanelShow::awake() {
    if (lostSfx || starSfx) needSoundSource(*this);
}

void ResultPanelShow::onLanguageChanged() {
    // The key is empty until start() has chosen one; until then the banner is left alone.
    if (auto* b = banner.get(); b && !bannerKey_.empty()) b->text = strings().text(bannerKey_);
    // Worded from the stored shortfalls, not the live missions, so the amounts stay those taken
    // when the panel started.
    if (auto* m = missing.get()) m->text = MissionShortfall::line(strings(), shortfalls_);
}

void ResultPanelShow::start() {
    const LevelState& level = levelState(scene());
    const bool won = level.gameIsWon;
    const bool noAnimals = level.lossReason == LossReason::AnimalsLost;
    // A win is tested first, so a loss reason matters only for a level that was not won.
    bannerKey_ = won ? wonKey : noAnimals ? animalsLostKey : lostKey;
    if (auto* b = banner.get()) b->text = strings().text(bannerKey_);
    if (auto* r = ribbon.get()) r->material = won ? wonRibbon : lostRibbon;

    const LevelResult& result = level.result();
    earned_ = starsFor(won, result.seconds, result.goldTime, result.failTime);
    // The level ends at its fail time, whatever the clock read in that frame.
    const int seconds = std::min(result.seconds, result.failTime);
    const MissionPills* missions = missionPillsOf(scene());
    if (!won && missions) {
        const MissionKindTable& kinds = missionKinds(engine());
        for (const MissionConfig& m : missions->levelMissions()) {
            const MissionKindRow* kind = kinds.find(m.missionType);
            // With 10 required and 7 in hand this stores 3; a mission that was met gives 0 or
            // less, which line() leaves out. The required amount is widened before the
            // subtraction. A mission type without a table row is worded as coins.
            shortfalls_.push_back({kind ? kind->missing : "result.missing.coins",
                                   static_cast<long long>(m.requiredAmount) - missions->currentOf(m)});
        }
    }
    const std::string lacking = MissionShortfall::line(strings(), shortfalls_);
    if (auto* m = missing.get()) {
        m->text = lacking;
        m->visible = !lacking.empty();
    }
    for (auto& star : stars) {
        if (auto* s = star.get()) {
            s->material = starOff;
            // What was missing says more about a loss than three grey stars.
            s->visible = lacking.empty() || !missing.get();
        }
    }
    if (auto* source = timeSource.get()) source->visible = false;
    if (auto* shown = timeShown.get()) shown->text = formatTime(seconds);

    for (CountedLabel& c : counted) {
        auto* source = c.source.get();
        auto* shown = c.shown.get();
        // A pair lacking either label is skipped before its source is hidden, so a number without
        // a counter stays readable.
        if (!source || !shown) continue;
        source->visible = false;
        shown->text = std::to_string(0);
        // The target is read from the source label's text, so that label must already hold its
        // final number when start() runs.
        counts_.push_back({shown, c.shown, numberIn(source->text)});
    }

    if (won && confetti) instantiate(confetti, transform().position() + engine::Vec3{0, 0, -0.5f});
    if (!won && lostSfx) playOneshotSFX(*this, lostSfx);
}

void ResultPanelShow::update() {
    elapsed_ += time().deltaTime();
    // Stars light one after another, each with a bump and a chime.
    while (lit_ < earned_ && lit_ < static_cast<int>(stars.size()) &&
           elapsed_ >= kFirstStar + kStarSpacing * static_cast<float>(lit_)) {
        if (auto* s = stars[static_cast<std::size_t>(lit_)].get()) {
            s->material = starOn;
            ScaleBump::bump(s->gameObject(), 1.5f, 0.35f);
        }
        if (starSfx) playOneshotSFX(*this, starSfx);
        // Counted even when the star's slot is empty, so later stars keep their times. After a
        // long frame the loop lights every star that is due.
        ++lit_;
    }
    // Stays at 0 through the delay, then rises to 1 over countTime and holds there.
    const float u = engine::clamp01((elapsed_ - kCountDelay) / countTime);
    // Fast at first and slow at the end: halfway through, 0.875 of the target shows, so 200 reads
    // 175. At 1 the exact target is reached.
    const float eased = 1 - (1 - u) * (1 - u) * (1 - u);
    for (Count& c : counts_) {
        // The reference is tested before the plain pointer is used, since the label may have gone
        // since start() stored it.
        if (!c.shownRef) continue;
        const auto value =
            static_cast<long long>(std::llround(static_cast<double>(c.target) * eased));
        c.shown->text = std::to_string(value);
    }
}

}  // namespace game
