/*
 * Builds a level's scene as JSON and prints it as text. careerTexts checks the numbering of the
 * career and its regions, then sends each row with its region through levelText. There ownObjects
 * turns the row into short template objects, which the form expands between the two halves of the
 * base; the controller fields and single-object changes follow, and the whole is shortened against
 * the base before printing. The tables loaded in the constructor are shared by these steps and
 * only looked up, so one writer can make many levels. Input that breaks a rule checked here ends
 * in a LevelWriteError instead of a text.
 */
#include "level/level_writer.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace game {

namespace {

// Names the base both for expanding and for shortening a scene; the two calls have to agree.
const char* const kBase = "LevelBase";
// What a row may say besides level controller fields.
const std::set<std::string> kRowKeys = {"number",   "missions",          "times",     "pets",
                                        "hints",    "hintTargets",       "factories", "animals",
                                        "bearRest", "bearBreakInterval", "extra"};

// Indexes the rows of a table's list by their "kind". Of two rows with the same kind the later one
// stays, and a row without a kind throws.
LevelJson keyed(const LevelJson& table, const char* list) {
    LevelJson out = LevelJson::object();
    for (const auto& row : table.at(list)) out[row.at("kind").get<std::string>()] = row;
    return out;
}

// Gives the first component of the type as a pointer into `object`, so a change through it changes
// the object; it must not be used once the component list grows or moves. Null if there is no such
// component.
LevelJson* component(LevelJson& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (auto& c : object["components"])
        if (c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// Looks through the top-level objects only, not their children, and points into the scene itself.
// Null if no object bears the name.
LevelJson* root(LevelJson& scene, const std::string& name) {
    for (auto& o : scene["objects"])
        if (o.contains("name") && o["name"] == name) return &o;
    return nullptr;
}

// `into` with the fields of `change` over it; records merge, the rest replaces.
LevelJson merged(const LevelJson& into, const LevelJson& change) {
    // Works on a copy, so neither argument changes. {"a": {"x": 1, "y": 2}} changed by {"a": {"y":
    // 3}} gives {"a": {"x": 1, "y": 3}}, but an array in `change` replaces the old array whole.
    LevelJson out = into;
    for (const auto& [key, value] : change.items()) {
        if (value.is_object() && out.contains(key) && out[key].is_object())
            out[key] = merged(out[key], value);
        else
            out[key] = value;
    }
    return out;
}

// Decides whether a table row's "hint" counts as given: null, false, zero and an empty array or
// object do not.
bool truthy(const LevelJson& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string() || v.is_structured()) return !v.empty();
    return true;
}

// A level's prize by the rule: level 1's, and perLevel more a level, down to a 5.
std::int64_t prize(const LevelJson& rule, int number) {
    // Level 1 adds nothing to the base sum, hence number - 1. With level1 100 and perLevel 12,
    // level 3 comes to 124 and is paid as 120.
    const std::int64_t coins = rule.at("level1").get<std::int64_t>() +
                               rule.at("perLevel").get<std::int64_t>() * (number - 1);
    // The remainder is brought into 0 to 4 even for a negative sum, where % alone gives a negative
    // one: -3 leaves 2 and becomes -5, so the rounding goes down on both sides of zero.
    return coins - ((coins % 5) + 5) % 5;
}

// A number rounded to four decimals, as the field's depth is kept.
double fourDecimals(double x) {
    return std::round(x * 10000.0) / 10000.0;
}

// Pads to at least two digits: 7 gives "07", 100 stays "100".
std::string two(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace

// The tables are read once, here; a change to their files reaches only a writer made afterwards. A
// missing list or "prizes" record throws at once rather than at the first level.
LevelWriter::LevelWriter(const std::string& assetDir) : form_(assetDir + "/templates") {
    producers_ = keyed(readLevelJson(assetDir + "/producers.json"), "producers");
    factoryKinds_ = keyed(readLevelJson(assetDir + "/factories.json"), "factories");
    prizes_ = readLevelJson(assetDir + "/upgrades.json").at("prizes");
}

// buildListText knows levels by this prefix and reads the number after the dash, so the form of
// the name can only change in both places together.
std::string LevelWriter::sceneName(int number) {
    return "GameLevel-" + two(number);
}

// Resolves the row's "pets" to one button per entry, in order, with kind, look and price filled
// in. A row without pets gives an empty list. Both teaches and ownObjects call it, so its checks
// hold for either.
std::vector<LevelWriter::ShopButton> LevelWriter::shop(const LevelJson& row) const {
    static const char* const oldShop[] = {"Chicken", "Cow", "Dog"};
    // value() and dump() let the message be built even if the row has no number; it then says
    // "level null".
    const std::string where = "level " + row.value("number", LevelJson()).dump();
    std::vector<ShopButton> out;
    std::size_t i = 0;
    for (const auto& entry : row.value("pets", LevelJson::array())) {
        std::string kind;
        LevelJson price;
        if (entry.is_number()) {
            // A bare price takes its kind from its place among the entries: [100, 200, 150] sells
            // Chicken, Cow and Dog. The index stops at 2 to stay inside the array; a fourth price
            // is refused by the size check below.
            kind = oldShop[std::min<std::size_t>(i, 2)];
            price = entry;
        } else if (entry.is_string()) {
            kind = entry.get<std::string>();
        } else if (entry.is_object()) {
            kind = entry.value("kind", std::string());
            price = entry.value("price", LevelJson());
        }
        ++i;
        // The dog's row is built in here, and the choice below prefers it to any producer row of
        // that name. It lives until the end of the loop pass, long enough for `table` to point at
        // it.
        LevelJson dog = {{"kind", "Dog"}, {"look", "dog"}, {"price", 150}};
        const LevelJson* table = kind == "Dog"               ? &dog
                                 : producers_.contains(kind) ? &producers_[kind]
                                                             : nullptr;
        if (table == nullptr)
            throw LevelWriteError(
                where + ": the shop sells producers of assets/producers.json or the Dog, not " +
                kind);
        // A price in the entry wins; without one the price of the table row holds.
        out.push_back({kind, table->at("look").get<std::string>(),
                       price.is_null() ? table->at("price") : price});
    }
    // No buttons at all is allowed and means that the level has no shop.
    if (!out.empty() && out.size() != 2 && out.size() != 3)
        throw LevelWriteError(where + ": the shop sells 2 or 3 animals");
    // The game's shop sells the guard dog on its third button, and only there.
    for (std::size_t b = 0; b < out.size(); ++b)
        if ((out[b].kind == "Dog") != (b == 2))
            throw LevelWriteError(
                where + ": a shop of three animals sells the dog third, a shop of two no dog");
    return out;
}

// Collects the kinds the level places or sells and asks their table rows for a hint, then does the
// same for its factories. One hint is enough for a yes.
bool LevelWriter::teaches(const LevelJson& row) const {
    std::set<std::string> kinds;
    const LevelJson animals = row.value("animals", LevelJson::object());
    // Only the kind matters here, not how many spots it has.
    for (const auto& [kind, spots] : animals.items()) kinds.insert(kind);
    for (const auto& button : shop(row)) kinds.insert(button.kind);
    // Kinds without a producer row are passed over: the Dog may have none, and ownObjects reports
    // an unknown animal itself.
    for (const auto& kind : kinds)
        if (producers_.contains(kind) && truthy(producers_[kind].value("hint", LevelJson())))
            return true;
    for (const auto& factory : row.value("factories", LevelJson::array())) {
        // A factory can be given by kind or by template; for a template the row is found
        // backwards, through its "building". An unknown kind stays without a row here, and
        // ownObjects throws for it.
        const LevelJson* table = nullptr;
        if (factory.contains("kind") && factoryKinds_.contains(factory["kind"].get<std::string>()))
            table = &factoryKinds_[factory["kind"].get<std::string>()];
        else if (factory.contains("template"))
            for (const auto& [kind, kindRow] : factoryKinds_.items())
                if (kindRow.at("building") == factory["template"]) table = &kindRow;
        if (table != nullptr && truthy(table->value("hint", LevelJson()))) return true;
    }
    return false;
}

// Gives the objects the row adds to the base in their short form: a template name plus what
// differs from it. They stand in a fixed order: hand, shop, factories, animals.
LevelJson LevelWriter::ownObjects(const LevelJson& row) const {
    const std::string where = "level " + row.value("number", LevelJson()).dump();
    LevelJson objects = LevelJson::array();
    // A copy, so that adding "Meet" leaves the caller's row alone.
    LevelJson hints = row.value("hints", LevelJson::array());
    // The pointing hand teaches each new animal and building once (their
    // rows' "hint"): a level that has one meets it after its own steps.
    if (teaches(row) && std::find(hints.begin(), hints.end(), "Meet") == hints.end())
        hints.push_back("Meet");
    // With no steps the level gets no hand at all, and its "hintTargets" go unused.
    if (!hints.empty()) {
        LevelJson hand = {{"template", "HintHand"}};
        LevelJson handObject = form_.templateFile("HintHand").at("object");
        // The template's own component, to compare with. It points into handObject, which
        // therefore has to stay alive beside it.
        const LevelJson* model = component(handObject, "HintHand");
        LevelJson fields = LevelJson::object();
        if (model == nullptr || !sameValue(hints, model->value("steps", LevelJson())))
            fields["steps"] = hints;
        const LevelJson targets = row.value("hintTargets", LevelJson::object());
        // Each target becomes a field of the hand that refers to an object: {"a": "b"} is written
        // as "a": {"ref": "b"}.
        for (const auto& [name, target] : targets.items()) fields[name] = {{"ref", target}};
        if (!fields.empty()) {
            LevelJson c = {{"type", "HintHand"}};
            for (auto& [key, value] : fields.items()) c[key] = value;
            hand["components"] = LevelJson::array({c});
        }
        objects.push_back(std::move(hand));
    }
    const auto pets = shop(row);
    if (!pets.empty()) {
        // shop() lets only two or three buttons through, so anything but two means the shop with
        // the dog.
        LevelJson shopObject = {{"template", pets.size() == 2 ? "PetShop" : "PetShopWithDog"}};
        // This expansion serves only the comparison below, so the materials gathered in `scratch`
        // are dropped; levelText expands the object again with the scene's own table.
        LevelJson scratch = LevelJson::object();
        LevelJson expanded = form_.expandObject(shopObject, scratch);
        const LevelJson* model = component(expanded, "PetShop");
        // Three parallel lists: the same index in each belongs to the same button, so they have to
        // be filled together.
        LevelJson prices = LevelJson::array(), images = LevelJson::array(),
                  kinds = LevelJson::array();
        for (const auto& b : pets) {
            prices.push_back(b.price);
            images.push_back(
                {{"offImage", "pet_" + b.look + "_off"}, {"onImage", "pet_" + b.look + "_on"}});
            kinds.push_back(b.kind);
        }
        const LevelJson wanted = {
            {"petButtonsPrice", prices}, {"petBtnImage", images}, {"availablePets", kinds}};
        LevelJson changed = LevelJson::object();
        // Each list is compared by itself and written whole if it differs; a shop with new prices
        // alone carries only "petButtonsPrice".
        for (const auto& [key, value] : wanted.items())
            if (model == nullptr || !sameValue(model->value(key, LevelJson()), value))
                changed[key] = value;
        if (!changed.empty()) {
            LevelJson c = {{"type", "PetShop"}};
            for (auto& [key, value] : changed.items()) c[key] = value;
            shopObject["components"] = LevelJson::array({c});
        }
        objects.push_back(std::move(shopObject));
    }
    for (const auto& factory : row.value("factories", LevelJson::array())) {
        LevelJson templ;
        // If a factory has both, "kind" wins over "template".
        if (factory.contains("kind")) {
            const std::string kind = factory["kind"].get<std::string>();
            if (!factoryKinds_.contains(kind))
                throw LevelWriteError(where + ": no factory kind " + kind +
                                      " in assets/factories.json");
            templ = factoryKinds_[kind].at("building");
        } else {
            templ = factory.at("template");
        }
        objects.push_back({{"template", templ}, {"position", factory.at("at")}});
    }
    const LevelJson animals = row.value("animals", LevelJson::object());
    for (const auto& [kind, spots] : animals.items()) {
        if (!producers_.contains(kind))
            throw LevelWriteError(where + ": no producer " + kind + " in assets/producers.json");
        // Counting starts anew for each kind, giving Chicken-1, Chicken-2, Cow-1. "extra"
        // addresses the animals by these names, so reordering the spots moves such a change to
        // another animal.
        int n = 0;
        for (const auto& spot : spots) {
            // A third coordinate is taken as it stands. Otherwise the depth follows the height: y
            // 1.234 gives -0.1 + 0.01234 = -0.08766, kept as -0.0877, and a lower y gives a
            // smaller z.
            const LevelJson z =
                spot.size() > 2 ? spot[2]
                                : LevelJson(fourDecimals(-0.1 + spot.at(1).get<double>() / 100));
            objects.push_back({{"template", kind},
                               {"name", kind + "-" + std::to_string(++n)},
                               {"position", {spot.at(0), spot.at(1), z}}});
        }
    }
    return objects;
}

// Runs in a set order: own objects, expansion with the base, controller fields, changes to base
// objects, shortening. Throws rather than returning a partial text.
std::string LevelWriter::levelText(const LevelJson& row, const LevelJson& region) const {
    const int number = row.at("number").get<int>();
    const std::string where = "level " + std::to_string(number);
    const LevelJson& missions = row.at("missions");
    if (missions.empty() || missions.size() > 3)
        throw LevelWriteError(where + ": 1 to 3 missions fit the pill");
    // The region's picture and music are put as a change to "Background", so they take the same
    // way into the scene as the row's "extra".
    const LevelJson look = {
        {"components",
         {{{"type", "SpriteRenderer"}, {"material", {{"texture", region.at("backdrop")}}}},
          {{"type", "SceneMusic"}, {"music", region.at("music")}}}}};
    // The row's changes go over the region's. As merged() replaces arrays, an "extra" that lists
    // components for Background replaces the region's list whole.
    const LevelJson extra = merged({{"Background", look}}, row.value("extra", LevelJson::object()));
    LevelJson own = LevelJson::array();
    for (const auto& o : ownObjects(row)) {
        // Animals are found by name, the hand, shop and factories by template. Two factories of
        // one template thus get the same change.
        const std::string key =
            o.contains("name") ? o["name"].get<std::string>() : o.at("template").get<std::string>();
        // Merged before expanding, because `own` is used twice: expanded into the scene, and
        // handed to the shortening at the end.
        own.push_back(merged(o, extra.value(key, LevelJson::object())));
    }
    LevelJson materials = LevelJson::object();
    // The base comes in two runs of objects, and the level's own objects stand between them.
    auto [before, after] = form_.expandBase(kBase, materials);
    std::set<std::string> baseNames;
    LevelJson objects = LevelJson::array();
    for (auto& o : before) {
        // The name has to be read before the object is moved away. The set later tells which
        // "extra" entries are meant for base objects.
        if (o.contains("name")) baseNames.insert(o["name"].get<std::string>());
        objects.push_back(std::move(o));
    }
    for (const auto& o : own) objects.push_back(form_.expandObject(o, materials));
    for (auto& o : after) {
        if (o.contains("name")) baseNames.insert(o["name"].get<std::string>());
        objects.push_back(std::move(o));
    }
    LevelJson scene = {{"materials", LevelJson::object()}, {"objects", std::move(objects)}};
    // Both pointers reach into `scene` and hold only until it gains a new top-level key.
    LevelJson* controllerObject = root(scene, "GameController");
    LevelJson* gc =
        controllerObject == nullptr ? nullptr : component(*controllerObject, "GameController");
    if (gc == nullptr)
        throw LevelWriteError(std::string("the base ") + kBase + " has no GameController");
    (*gc)["missions"] = missions;
    const LevelJson& times = row.at("times");
    (*gc)["levelGoldTime"] = times.at(0);
    (*gc)["levelFailTime"] = times.at(1);
    // Neither key is in kRowKeys, so without this check the loop below would write the row's value
    // over the computed prize.
    if (row.contains("missionPrize") || row.contains("missionGoldPrize"))
        throw LevelWriteError(where + ": its prizes come from the rule in upgrades.json");
    (*gc)["missionPrize"] = prize(prizes_.at("win"), number);
    (*gc)["missionGoldPrize"] = prize(prizes_.at("gold"), number);
    // Any key not listed in kRowKeys becomes a controller field under its own name, so a new row
    // key with another meaning has to be added to that set.
    for (const auto& [key, value] : row.items())
        if (kRowKeys.count(key) == 0) (*gc)[key] = value;
    if (row.contains("bearRest")) {
        (*gc)["bearRestMin"] = row["bearRest"].at(0);
        (*gc)["bearRestMax"] = row["bearRest"].at(1);
    }
    // The presence of the key counts, not its content. This has to come before the stronger bear,
    // which replaces "bear" again but keeps this shadow.
    if (row.contains("pets")) {
        (*gc)["bear"] = "Bear";
        (*gc)["shadow"] = "BearShadow";
    }
    // A stronger bear is the shared one with its cage broken faster.
    if (row.contains("bearBreakInterval")) {
        (*gc)["bear"] = "StrongBear";
        // (After the controller's last change: a new key may move the scene's fields.)
        scene["templates"] = {
            {"StrongBear",
             {{"template", "Bear"},
              {"components",
               {{{"type", "BearManager"}, {"breakInterval", row["bearBreakInterval"]}}}}}}};
    }
    // Entries for own objects were merged earlier and are skipped here. The object is looked up
    // afresh because adding "templates" may have moved the fields, and root() finds it since its
    // name came from this scene. Coming last, a change to GameController wins over the fields set
    // above.
    for (const auto& [name, change] : extra.items())
        if (baseNames.count(name) != 0) form_.applyChanges(*root(scene, name), change, materials);
    // Moved in only now, since the expansions and applyChanges all work on this table.
    scene["materials"] = std::move(materials);
    return sceneText(form_.shortenOnBase(scene, kBase, own)) + "\n";
}

// Both ends of a region's range belong to it, and the first region that fits is taken. The result
// refers into `career`, which must outlive it.
const LevelJson& LevelWriter::regionOf(const LevelJson& career, int number) {
    for (const auto& region : career.at("regions")) {
        const auto& levels = region.at("levels");
        if (levels.at(0).get<int>() <= number && number <= levels.at(1).get<int>()) return region;
    }
    throw LevelWriteError("level " + std::to_string(number) + " lies in no region");
}

// All checks come before the first text is made, so a career with a gap fails before any level is
// built.
std::vector<std::pair<std::string, std::string>> LevelWriter::careerTexts(
    const LevelJson& career) const {
    const LevelJson& levels = career.at("levels");
    const int count = static_cast<int>(levels.size());
    // A missing number reads as 0 and fails too, since the first expected number is 1.
    for (int i = 0; i < count; ++i)
        if (levels[static_cast<std::size_t>(i)].value("number", 0) != i + 1)
            throw LevelWriteError("the levels are not numbered 1 to " + std::to_string(count) +
                                  " in order");
    // The number the next region has to start with. Regions 1 to 10 and 11 to 20 take it to 11 and
    // then 21, which fits a career of 20 levels; gaps, overlaps and wrong order are all caught.
    int expected = 1;
    for (const auto& region : career.at("regions")) {
        const int first = region.at("levels").at(0).get<int>(),
                  last = region.at("levels").at(1).get<int>();
        if (first != expected || last < first)
            throw LevelWriteError("region " + region.value("name", std::string()) +
                                  " covers levels " + std::to_string(first) + " to " +
                                  std::to_string(last) + "; it should start at " +
                                  std::to_string(expected));
        expected = last + 1;
    }
    if (expected != count + 1)
        throw LevelWriteError("the regions cover levels 1 to " + std::to_string(expected - 1) +
                              ", not the career's 1 to " + std::to_string(count));
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& row : levels) {
        const int number = row.at("number").get<int>();
        out.emplace_back(sceneName(number), levelText(row, regionOf(career, number)));
    }
    return out;
}

// Keeps the other scenes in their order and gathers all levels in one block. ["Menu",
// "GameLevel-02", "Art"] with the name GameLevel-01 becomes Menu, GameLevel-01, GameLevel-02, Art.
std::string LevelWriter::buildListText(const LevelJson& buildList,
                                       const std::vector<std::string>& names) {
    auto isLevel = [](const std::string& n) { return n.rfind("GameLevel-", 0) == 0; };
    // std::stoi throws if no number follows the dash, so a name with the level prefix must have
    // one.
    auto numberOf = [](const std::string& n) { return std::stoi(n.substr(n.find('-') + 1)); };
    std::vector<std::string> build, levels, others;
    for (const auto& n : buildList) build.push_back(n.get<std::string>());
    // The set drops duplicates between the list and `names`. Levels already in the list stay even
    // if `names` lacks them.
    std::set<std::string> levelSet(names.begin(), names.end());
    for (const auto& n : build)
        if (isLevel(n)) levelSet.insert(n);
    levels.assign(levelSet.begin(), levelSet.end());
    // Sorted by number, as the set's text order would put GameLevel-100 before GameLevel-99.
    std::stable_sort(levels.begin(), levels.end(), [&](const std::string& a, const std::string& b) {
        return numberOf(a) < numberOf(b);
    });
    // Stays at the end if the list has no level yet, so the new ones are appended.
    std::size_t first = build.size();
    for (std::size_t i = 0; i < build.size(); ++i)
        if (isLevel(build[i])) {
            first = i;
            break;
        }
    for (const auto& n : build)
        if (!isLevel(n)) others.push_back(n);
    // Everything before the first level is another scene, so its index in `build` is also the
    // place to split `others`.
    const std::size_t split = std::min(first, others.size());
    std::vector<std::string> all(others.begin(),
                                 others.begin() + static_cast<std::ptrdiff_t>(split));
    all.insert(all.end(), levels.begin(), levels.end());
    all.insert(all.end(), others.begin() + static_cast<std::ptrdiff_t>(split), others.end());
    std::vector<std::string> lines;
    std::string line;
    for (const auto& name : all) {
        std::string quoted = LevelJson(name).dump();
        // The 2 is the ", " between names. A line of 80 characters still takes the 14 of
        // "GameLevel-07", quotes included, to make 96; one more would start a new line.
        if (!line.empty() && line.size() + 2 + quoted.size() > 96) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : ", ") + quoted;
    }
    // Pushed even when empty, so an empty list comes out as "[]".
    lines.push_back(line);
    std::string text = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ",\n " : "") + lines[i];
    return text + "]\n";
}

}  // namespace game
