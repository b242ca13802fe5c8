#include "level/start_panel_notes.hpp"

#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"
#include "level/game_controller.hpp"
#include "shared/farm_upgrades.hpp"

namespace game {

namespace {

struct Thing {
    const char* name;  // the object that brings it, or "Bear"
    const char* key;   // its line's text
};

// In the order the career brings them.
constexpr Thing kThings[] = {
    {"Bakery", "start.new.bakery"},         {"CakeShop", "start.new.cakeShop"},
    {"Button-Pet-01", "start.new.animals"}, {"Bear", "start.new.bear"},
    {"Button-Pet-03", "start.new.dog"},     {"Butcher", "start.new.butcher"},
    {"BurgerGrill", "start.new.grill"},
};

}  // namespace

std::string StartPanelNotes::metKey(const std::string& thing) {
    return "metThing-" + thing;
}

std::string StartPanelNotes::lineKey(const std::string& thing) {
    for (const Thing& t : kThings)
        if (thing == t.name) return t.key;
    return "";
}

std::vector<std::string> StartPanelNotes::unmet() const {
    std::vector<std::string> found;
    const engine::GameObject* level = scene().findWithTag("GameController");
    const auto* controller = level ? level->getComponent<GameController>() : nullptr;
    for (const Thing& t : kThings) {
        const std::string name = t.name;
        const bool here = name == "Bear" ? controller && controller->isBearAvailable
                                         : scene().find(name) != nullptr;
        if (here && !profile().hasKey(metKey(name))) found.push_back(name);
    }
    return found;
}

void StartPanelNotes::start() {
    // One new thing a level: the next level tells the next one.
    const std::vector<std::string> fresh = unmet();
    shown_.assign(fresh.begin(), fresh.begin() + (fresh.empty() ? 0 : 1));
    showLines();
}

void StartPanelNotes::onLanguageChanged() {
    showLines();
}

void StartPanelNotes::showLines() {
    if (auto* times = timesLine.get()) times->text = strings().text(kTimesKey);
    if (auto* line = newLine.get())
        line->text = shown_.empty() ? "" : strings().text(lineKey(shown_.front()));
    if (auto* line = upgradesLine.get()) {
        line->text = FarmUpgrades(profile()).summary(strings());
        line->gameObject().setActive(!line->text.empty());
    }
}

void StartPanelNotes::onDisable() {
    for (const std::string& thing : shown_) profile().setInt(metKey(thing), 1);
    shown_.clear();
}

}  // namespace game
