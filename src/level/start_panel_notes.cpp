/*
 * Picks one thing this level contains that the profile has not marked as met, shows its line, and
 * marks it when the panel is disabled. unmet checks the kThings table against the scene and the
 * profile; start keeps the first result in shown_, and onDisable writes and clears it.
 */
#include "level/start_panel_notes.hpp"

#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "level/game_controller.hpp"

namespace game {

namespace {

struct Thing {
    const char* name;  // the object that brings it, or "Bear"
    const char* line;
};

// In the order the career brings them.
constexpr Thing kThings[] = {
    {"Bakery", "New: the bakery bakes a stored egg into bread"},
    {"CakeShop", "New: the cake shop bakes bread into cake"},
    {"Button-Pet-01", "New: buy more animals with the buttons below"},
    {"Bear", "New: bears! Tap the cage quickly to catch one"},
    {"Button-Pet-03", "New: a guard dog keeps bears off the chickens"},
    {"Butcher", "New: the butcher turns a caught bear into meat"},
    {"BurgerGrill", "New: the grill turns meat into burgers"},
};

}  // namespace

// These keys persist between runs, so renaming a thing or changing the prefix makes it new to the
// player again.
std::string StartPanelNotes::metKey(const std::string& thing) {
    return "metThing-" + thing;
}

std::string StartPanelNotes::lineFor(const std::string& thing) {
    for (const Thing& t : kThings)
        if (thing == t.name) return t.line;
    return "";
}

std::vector<std::string> StartPanelNotes::unmet() const {
    std::vector<std::string> found;
    const engine::GameObject* level = scene().findWithTag("GameController");
    const auto* controller = level ? level->getComponent<GameController>() : nullptr;
    for (const Thing& t : kThings) {
        const std::string name = t.name;
        // The bear is judged by the controller's flag, not by an object in the scene; without a
        // controller it counts as absent.
        const bool here = name == "Bear" ? controller && controller->isBearAvailable
                                         : scene().find(name) != nullptr;
        if (here && !profile().hasKey(metKey(name))) found.push_back(name);
    }
    return found;
}

void StartPanelNotes::start() {
    if (auto* times = timesLine.get()) times->text = kTimesText;
    // One new thing a level: the next level tells the next one.
    const std::vector<std::string> fresh = unmet();
    // With Bakery and CakeShop both unmet only Bakery is kept, so CakeShop stays unmet for a later
    // level. The zero offset keeps an empty list from being read past its end.
    shown_.assign(fresh.begin(), fresh.begin() + (fresh.empty() ? 0 : 1));
    if (auto* line = newLine.get()) line->text = shown_.empty() ? "" : lineFor(shown_.front());
}

void StartPanelNotes::onDisable() {
    for (const std::string& thing : shown_) profile().setInt(metKey(thing), 1);
    // Cleared so that a second disable writes nothing.
    shown_.clear();
}

}  // namespace game
