// The one level writer: turns a level's description (its row of the career,
// tools/levels/career.json) into the text of its scene file on the level base
// assets/templates/LevelBase.json. The career tool writes every level with it
// and the game the daily farm.
//
// A row says what makes the level itself; the base holds what every level
// shares (camera, HUD pills, storehouse, well, truck, map picture, the panels
// and the level controller's wiring to them):
// - "missions" ({"missionType", "requiredAmount"}, one to three) and "times"
//   ([gold, fail] seconds of level clock, set by TimeRule);
// - any other level controller setting by its field name ("startingMoney",
//   "isBearAvailable", "animalsStarve", "starvingGrace", "firstBearAfter",
//   ...), "bearRest" ([min, max] seconds between bears) and
//   "bearBreakInterval" (a bear that breaks its cage faster);
// - "pets": the animal shop, one entry a button: a producer kind of
//   assets/producers.json ("Sheep", at its row's price), {"kind", "price"},
//   or "Dog" (the guard dog, third if sold); a price alone stands for the
//   shop of old, chicken, cow, then the dog. Only what differs from the shop
//   templates is written out;
// - "hints": the pointing hand's steps, "hintTargets" the objects it points
//   at; a level with an animal or a building whose table row names a "hint"
//   gets the step "Meet" after its own;
// - "factories": [{"template" or "kind", "at": [x, y, z]}], the buildings;
// - "animals": {"Chicken": [[x, y], ...], ...}: copies of the producer
//   templates, named Chicken-1 and on, drawn nearer the lower they stand;
// - "extra": changes of single objects the rules above do not make, by name.
// A level's prizes rise with its number by the rule in assets/upgrades.json;
// its region ({"backdrop", "music"}) gives the field's picture and tune.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "level/level_form.hpp"
#include "level/level_json.hpp"

namespace game {

class LevelWriter {
public:
    // `assetDir` holds templates/, producers.json, factories.json and upgrades.json.
    explicit LevelWriter(const std::string& assetDir);

    // The scene file's text of the level `row` in `region` (ends in a line break).
    std::string levelText(const LevelJson& row, const LevelJson& region) const;

    // Every level of `career` ({"levels", "regions"}) as (scene name, text),
    // after checking that the levels count 1, 2, ... and the regions cover them.
    std::vector<std::pair<std::string, std::string>> careerTexts(const LevelJson& career) const;

    // The region of `career` that level `number` lies in.
    static const LevelJson& regionOf(const LevelJson& career, int number);

    // The build list's text with the levels `names` standing together in
    // career order where the first level stood.
    static std::string buildListText(const LevelJson& buildList,
                                     const std::vector<std::string>& names);

    // The scene name of level `number`: GameLevel-07.
    static std::string sceneName(int number);

    const LevelForm& form() const { return form_; }

private:
    struct ShopButton {
        std::string kind, look;
        LevelJson price;
    };
    std::vector<ShopButton> shop(const LevelJson& row) const;
    bool teaches(const LevelJson& row) const;
    LevelJson ownObjects(const LevelJson& row) const;

    LevelForm form_;
    LevelJson producers_ = LevelJson::object();     // kind -> row
    LevelJson factoryKinds_ = LevelJson::object();  // kind -> row
    LevelJson prizes_;
};

}  // namespace game
