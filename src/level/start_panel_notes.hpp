// The start panel's two lines for a new player: what the gold and fail times
// mean, and the one new thing this level brings (the first building, animal
// shop or bear the player has not met before). A thing counts as met once a
// level showing it has started, kept in the profile as "metThing-<Name>".
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/text_label.hpp"

namespace game {

class StartPanelNotes final : public engine::Component {
public:
    static void describe(engine::Fields<StartPanelNotes>& f) {
        f.field("timesLine", &StartPanelNotes::timesLine)
            .field("newLine", &StartPanelNotes::newLine);
    }

    engine::ComponentRef<engine::TextLabel> timesLine;
    engine::ComponentRef<engine::TextLabel> newLine;

    static constexpr const char* kTimesText =
        "Beat the gold time for the gold prize.\nAt the fail time the level is lost.";

    // Fills both lines (after the level's objects exist).
    void start() override;
    // Play began: what the panel showed is met.
    void onDisable() override;

    // The things of this level the player has not met yet, in teaching order.
    std::vector<std::string> unmet() const;
    static std::string lineFor(const std::string& thing);
    static std::string metKey(const std::string& thing);

private:
    std::vector<std::string> shown_;
};

}  // namespace game
