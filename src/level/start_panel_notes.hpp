// The start panel's lines for a new player: what the gold and fail times
// mean, the one new thing this level brings (the first building, animal
// shop or bear the player has not met before), and the farm's upgrades that
// apply to every level (hidden when none is bought). A thing counts as met once a
// level showing it has started, kept in the profile as "metThing-<Name>".
// A factory's or producer's line and its place in the teaching order are its
// row of the factory kinds or producers table.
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
            .field("newLine", &StartPanelNotes::newLine)
            .field("upgradesLine", &StartPanelNotes::upgradesLine);
    }

    engine::ComponentRef<engine::TextLabel> timesLine;
    engine::ComponentRef<engine::TextLabel> newLine;
    engine::ComponentRef<engine::TextLabel> upgradesLine;

    static constexpr const char* kTimesKey = "start.times";

    // Fills both lines (after the level's objects exist).
    void start() override;
    // Play began: what the panel showed is met.
    void onDisable() override;
    void onLanguageChanged() override;

    // The things of this level the player has not met yet, in teaching order.
    std::vector<std::string> unmet() const;
    // The key of the line that tells of `thing`; empty for a thing it does not know.
    static std::string lineKey(engine::Engine& engine, const std::string& thing);
    static std::string metKey(const std::string& thing);

private:
    void showLines();
    std::vector<std::string> shown_;
};

}  // namespace game
