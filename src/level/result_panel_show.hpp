// The result panel's show, on the panel's root next to what ResultPanel
// fills in: a big banner ("Level complete", or why the level was lost: "Time's
// up", "Every animal lost"), one to three stars for the time against the gold
// and fail times (on a loss, what the missions still lacked instead), the prizes counted up from 0,
// confetti on a win and the lost sound on a loss. It starts in the first frame
// the panel is shown. ResultPanel's labels keep their values (they are the
// record of the result); the panel shows copies of them, and the time it
// shows never passes the fail time. It reads how the level ended from the
// level state, and what the missions still lacked through MissionPills.
// Every part is optional: a panel without one shows the rest.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "level/mission_shortfall.hpp"

namespace game {

// One number on the panel: ResultPanel's label and the label that shows it.
struct CountedLabel {
    static void describe(engine::Fields<CountedLabel>& f) {
        f.field("source", &CountedLabel::source).field("shown", &CountedLabel::shown);
    }
    engine::ComponentRef<engine::TextLabel> source;
    engine::ComponentRef<engine::TextLabel> shown;
};

class ResultPanelShow final : public engine::Component {
public:
    static void describe(engine::Fields<ResultPanelShow>& f) {
        f.field("banner", &ResultPanelShow::banner)
            .field("ribbon", &ResultPanelShow::ribbon)
            .field("wonKey", &ResultPanelShow::wonKey)
            .field("lostKey", &ResultPanelShow::lostKey)
            .field("animalsLostKey", &ResultPanelShow::animalsLostKey)
            .field("missing", &ResultPanelShow::missing)
            .field("wonRibbon", &ResultPanelShow::wonRibbon)
            .field("lostRibbon", &ResultPanelShow::lostRibbon)
            .field("stars", &ResultPanelShow::stars)
            .field("starOn", &ResultPanelShow::starOn)
            .field("starOff", &ResultPanelShow::starOff)
            .field("counted", &ResultPanelShow::counted)
            .field("timeSource", &ResultPanelShow::timeSource)
            .field("timeShown", &ResultPanelShow::timeShown)
            .field("countTime", &ResultPanelShow::countTime)
            .field("confetti", &ResultPanelShow::confetti)
            .field("lostSfx", &ResultPanelShow::lostSfx)
            .field("starSfx", &ResultPanelShow::starSfx);
    }

    using Label = engine::ComponentRef<engine::TextLabel>;

    Label banner;
    engine::ComponentRef<engine::SpriteRenderer> ribbon;
    // The banner's texts (keys of the strings tables).
    std::string wonKey = "result.won";
    std::string lostKey = "result.timeUp";
    // A loss with no chicken or cow left on the field: why it could not be won.
    std::string animalsLostKey = "result.animalsLost";
    // On a loss, what the missions still lacked, in place of the stars.
    Label missing;
    engine::Material wonRibbon, lostRibbon;
    std::vector<engine::ComponentRef<engine::SpriteRenderer>> stars;  // three, left to right
    engine::Material starOn, starOff;
    std::vector<CountedLabel> counted;  // numbers that count up
    Label timeSource;                   // ResultPanel's "your time"
    Label timeShown;
    float countTime = 1.2f;  // seconds to count a number up
    engine::TemplateRef confetti;
    engine::ClipRef lostSfx;
    engine::ClipRef starSfx;

    // Stars earned: 3 within the gold time, 2 within the first half of the
    // time between the gold and the fail time, 1 for any other win, 0 for a loss.
    static int starsFor(bool won, int seconds, int goldTime, int failTime);

    // Its sounds need the panel's sound source.
    void awake() override;
    void start() override;
    void onLanguageChanged() override;
    void update() override;

private:
    struct Count {
        engine::TextLabel* shown = nullptr;
        Label shownRef;
        long long target = 0;
    };
    std::vector<Count> counts_;
    std::vector<Shortfall> shortfalls_;  // a loss's, for the missing line
    std::string bannerKey_;
    int earned_ = 0;
    int lit_ = 0;
    float elapsed_ = 0;
};

}  // namespace game
