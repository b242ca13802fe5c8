#include "level/start_panel_notes.hpp"

#include <algorithm>
#include <iterator>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"
#include "shared/factory_kinds.hpp"
#include "level/pet_shop.hpp"
#include "shared/farm_upgrades.hpp"
#include "shared/level_state.hpp"
#include "shared/producer_kinds.hpp"

namespace game {

namespace {

struct Thing {
    std::string name;       // the object that brings it, or "Bear"
    std::string key;        // its line's text
    int taught = 0;         // its place in the order the career teaches things
    bool producer = false;  // a kind of animal: met on the field or in the shop
};

// What the career teaches besides factories and producers; the factory kinds
// and producers tables place theirs among them.
const Thing kFieldThings[] = {
    {"Button-Pet-01", "start.new.animals", 3},
    {"Bear", "start.new.bear", 4},
    {"Button-Pet-03", "start.new.dog", 5},
};

// In the order the career teaches them.
std::vector<Thing> things(engine::Engine& engine) {
    std::vector<Thing> all(std::begin(kFieldThings), std::end(kFieldThings));
    for (const FactoryKindRow& kind : factoryKinds(engine).rows()) {
        if (!kind.newLine.empty()) all.push_back({kind.building, kind.newLine, kind.taught});
    }
    for (const ProducerRow& kind : producers(engine).rows()) {
        if (!kind.newLine.empty()) all.push_back({kind.kind, kind.newLine, kind.taught, true});
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Thing& a, const Thing& b) { return a.taught < b.taught; });
    return all;
}

}  // namespace

// These keys persist between runs, so renaming a thing or changing the prefix makes it new to the
// player again.
std::string StartPanelNotes::metKey(const std::string& thing) {
    return "metThing-" + thing;
}

std::string StartPanelNotes::lineKey(engine::Engine& engine, const std::string& thing) {
    for (const Thing& t : things(engine))
        if (thing == t.name) return t.key;
    return "";
}

std::vector<std::string> StartPanelNotes::unmet() const {
    std::vector<std::string> found;
    const bool bears = levelState(scene()).isBearAvailable;
    const engine::GameObject* shopObject = scene().find("PetShop");
    const auto* shop = shopObject ? shopObject->getComponent<PetShop>() : nullptr;
    auto sold = [shop](const std::string& kind) {
        if (!shop) return false;
        return std::any_of(shop->availablePets.begin(), shop->availablePets.end(),
                           [&](const engine::TemplateRef& pet) { return pet.name == kind; });
    };
    for (const Thing& t : things(engine())) {
        const std::string& name = t.name;
        const bool here = t.producer       ? scene().countWithTag(name) > 0 || sold(name)
                          : name == "Bear" ? bears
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
        line->text = shown_.empty() ? "" : strings().text(lineKey(engine(), shown_.front()));
    if (auto* line = upgradesLine.get()) {
        line->text = farmUpgrades(*this).summary(strings());
        line->gameObject().setActive(!line->text.empty());
    }
}

void StartPanelNotes::onDisable() {
    for (const std::string& thing : shown_) profile().setInt(metKey(thing), 1);
    // Cleared so that a second disable writes nothing.
    shown_.clear();
}

}  // namespace game
