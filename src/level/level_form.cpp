/*
 * Turns scene JSON from a short form, built on named templates and a shared base, into one with
 * its objects written out, and back again. Going out, expand lets expandObject replace each
 * template reference with a renamed copy of the template and lay the object's own differences over
 * it through applyChanges. Coming back, shortenOnBase pairs the scene's outer objects with the
 * base's and has changes record how they differ, in the layout applyChanges reads, so those two
 * must be edited together. Materials met on the way gather in one pool passed along by reference,
 * and input the short form can't express ends in a LevelWriteError.
 */
#include "level/level_form.hpp"

#include <filesystem>
#include <set>

namespace game {

namespace {

// Both applyChanges and changes walk this list: a key missing here would be neither recorded nor
// applied, and the difference would vanish without an error. Components and children have their
// own handling.
const char* const kObjectKeys[] = {"name",     "tag",   "active",      "position",
                                   "rotation", "scale", "survivesLoad"};

// What an object is when its file does not say.
LevelJson objectDefault(const std::string& key) {
    // Lets a key left out equal one written with its default. An object without "active" over a
    // template with false still differs, so true is written into the change. "name" has no default
    // and falls through to null.
    if (key == "tag") return "Untagged";
    if (key == "active") return true;
    if (key == "position" || key == "rotation") return LevelJson::array({0, 0, 0});
    if (key == "scale") return LevelJson::array({1, 1, 1});
    if (key == "survivesLoad") return false;
    return nullptr;
}

// Returns a copy, so a temporary may be passed as the fallback and editing the result leaves the
// object alone. A key present with null yields null, not the fallback.
LevelJson field(const LevelJson& object, const std::string& key, const LevelJson& otherwise) {
    const auto it = object.find(key);
    return it == object.end() ? otherwise : *it;
}

std::string nameOf(const LevelJson& object) {
    const auto it = object.find("name");
    return it != object.end() && it->is_string() ? it->get<std::string>() : "GameObject";
}

// The size check matters: an object holding "ref" beside other keys is walked like ordinary data.
bool isRef(const LevelJson& value) {
    return value.is_object() && value.size() == 1 && value.contains("ref");
}

// A copy of `value` whose references into `from` point into `to`.
LevelJson renamedRefs(const LevelJson& value, const std::string& from, const std::string& to) {
    // Works down through objects and arrays, so references nested in component fields and children
    // are reached too.
    if (from == to) return value;
    if (value.is_object()) {
        if (isRef(value) && value["ref"].is_string()) {
            const std::string ref = value["ref"].get<std::string>();
            if (ref == from) return {{"ref", to}};
            // The slash keeps longer names apart: renaming "Cow" to "Cow 2" turns "Cow/Shadow"
            // into "Cow 2/Shadow" but leaves "Cowshed" as it is.
            if (ref.rfind(from + "/", 0) == 0) return {{"ref", to + ref.substr(from.size())}};
            return value;
        }
        LevelJson out = LevelJson::object();
        for (const auto& [key, item] : value.items()) out[key] = renamedRefs(item, from, to);
        return out;
    }
    if (value.is_array()) {
        LevelJson out = LevelJson::array();
        for (const auto& item : value) out.push_back(renamedRefs(item, from, to));
        return out;
    }
    return value;
}

// One name may stand for one material throughout the scene. Meeting it again with the same value
// is fine; with another value it throws, since taking either would change how some object looks.
void addMaterials(LevelJson& into, const LevelJson& more, const std::string& where) {
    for (const auto& [key, value] : more.items()) {
        const auto it = into.find(key);
        if (it == into.end())
            into[key] = value;
        else if (!sameValue(*it, value))
            throw LevelWriteError(where + ": material " + key + " differs from the scene's");
    }
}

// Whether two field values build the same thing (a material by name or written out).
bool same(const LevelJson& a, const LevelJson& b, const LevelJson& materials) {
    if (sameValue(a, b)) return true;
    // One side may name a material that the other writes out, so the name is looked up before
    // comparing. Two different names stay different even if their materials are equal.
    if (a.is_string() && b.is_object() && materials.contains(a.get<std::string>()))
        return sameValue(materials[a.get<std::string>()], b);
    if (b.is_string() && a.is_object() && materials.contains(b.get<std::string>()))
        return sameValue(materials[b.get<std::string>()], a);
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i], materials)) return false;
        return true;
    }
    if (a.is_object() && b.is_object() && a.size() == b.size()) {
        // With equal sizes, finding each key of a in b is enough to prove that b has no extra
        // ones.
        for (const auto& [key, item] : a.items()) {
            const auto other = b.find(key);
            if (other == b.end() || !same(item, *other, materials)) return false;
        }
        return true;
    }
    return false;
}

// Collects values, not keys, without asking what a string is for. A text that happens to equal a
// material's name therefore keeps that material, which costs a spare entry but loses nothing.
void stringsIn(const LevelJson& value, std::set<std::string>& into) {
    if (value.is_string())
        into.insert(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& item : value) stringsIn(item, into);
}

// Serves both as the text of an error and as the comparison itself, so order and number of
// components count.
std::string typesOf(const LevelJson& components) {
    std::string out = "[";
    for (const auto& c : components)
        out += (out.size() > 1 ? ", " : "") + c.value("type", std::string());
    return out + "]";
}

}  // namespace

LevelForm::LevelForm(std::string templateDir) : templateDir_(std::move(templateDir)) {}

// Reads a template on first use and then answers from the cache, so later edits to the file go
// unnoticed by this object. Callers hold the returned reference while nested templates are being
// added, so the container must not move its entries.
const LevelJson& LevelForm::templateFile(const std::string& name) const {
    const auto known = templates_.find(name);
    if (known != templates_.end()) return known->second;
    const std::string path = templateDir_ + "/" + name + ".json";
    if (!std::filesystem::is_regular_file(path))
        throw LevelWriteError("no template " + name + " (" + path + ")");
    return templates_.emplace(name, readLevelJson(path)).first->second;
}

// Without a template the object is copied and its children are expanded; with one, the template's
// object is the start and this object is read as a change to it.
LevelJson LevelForm::expandObject(const LevelJson& object, LevelJson& materials) const {
    if (!object.contains("template")) {
        LevelJson out = object;
        if (out.contains("children")) {
            LevelJson kids = LevelJson::array();
            for (const auto& child : object["children"])
                kids.push_back(expandObject(child, materials));
            out["children"] = std::move(kids);
        }
        return out;
    }
    const std::string name = object["template"].get<std::string>();
    const LevelJson& data = templateFile(name);
    addMaterials(materials, field(data, "materials", LevelJson::object()), name);
    // The template's object may itself rest on another template, so it is expanded fully before
    // anything is laid over it.
    LevelJson base = expandObject(data.at("object"), materials);
    const std::string modelName = nameOf(base);
    const std::string copyName =
        object.contains("name") ? object["name"].get<std::string>() : modelName;
    // Must come before applyChanges: here just the template's own references are rewritten, while
    // those carried by the change stay as written. The copy's new name itself arrives with the
    // change, as one of the object keys.
    base = renamedRefs(base, modelName, copyName);
    applyChanges(base, object, materials);
    return base;
}

void LevelForm::applyChanges(LevelJson& base, const LevelJson& change, LevelJson& materials) const {
    for (const char* key : kObjectKeys)
        if (change.contains(key)) base[key] = change[key];
    // Counts the entries of each type met so far: the second entry of a type in the change edits
    // the second component of that type in the base.
    std::map<std::string, std::size_t> seen;
    for (const auto& c : field(change, "components", LevelJson::array())) {
        const std::string kind = c.at("type").get<std::string>();
        const std::size_t nth = seen[kind]++;
        std::size_t found = 0;
        LevelJson* match = nullptr;
        // The counter moves on matching types alone. For nth 1, the first match compares 0 and
        // passes, the second compares 1 and is taken.
        if (base.contains("components"))
            for (auto& mine : base["components"])
                if (mine.value("type", std::string()) == kind && found++ == nth) {
                    match = &mine;
                    break;
                }
        if (match == nullptr) throw LevelWriteError(nameOf(base) + ": no " + kind + " to change");
        // Replaces the field's whole value without merging. A null is stored as null, which is how
        // a reference is cleared.
        for (const auto& [key, value] : c.items())
            if (key != "type") (*match)[key] = value;
    }
    for (const auto& c : field(change, "children", LevelJson::array())) {
        LevelJson* mine = nullptr;
        if (base.contains("children"))
            for (auto& kid : base["children"])
                if (sameValue(field(kid, "name", nullptr), field(c, "name", nullptr))) {
                    mine = &kid;
                    break;
                }
        // A change can edit a child that exists but not bring one in; new children, templated or
        // not, belong under "addChildren".
        if (mine == nullptr || c.contains("template"))
            throw LevelWriteError(nameOf(base) + ": no child " + field(c, "name", "").dump() +
                                  " to change");
        applyChanges(*mine, c, materials);
    }
    // New children go behind the template's own, the order that changes relies on to tell the two
    // apart.
    for (const auto& c : field(change, "addChildren", LevelJson::array())) {
        if (!base.contains("children")) base["children"] = LevelJson::array();
        base["children"].push_back(expandObject(c, materials));
    }
}

// The first list stands before the scene's own objects, the second after them.
std::pair<std::vector<LevelJson>, std::vector<LevelJson>> LevelForm::expandBase(
    const std::string& name, LevelJson& materials) const {
    const LevelJson& data = templateFile(name);
    addMaterials(materials, field(data, "materials", LevelJson::object()), name);
    std::pair<std::vector<LevelJson>, std::vector<LevelJson>> out;
    for (const auto& o : field(data, "objects", LevelJson::array()))
        out.first.push_back(expandObject(o, materials));
    for (const auto& o : field(data, "objectsAfterScene", LevelJson::array()))
        out.second.push_back(expandObject(o, materials));
    return out;
}

LevelJson LevelForm::expand(const LevelJson& scene) const {
    LevelJson out = LevelJson::object();
    for (const auto& [key, value] : scene.items())
        if (key != "base" && key != "changes") out[key] = value;
    if (!out.contains("materials")) out["materials"] = LevelJson::object();
    // The pool starts with the scene's materials, so those of templates and of the base must agree
    // with them.
    LevelJson materials = out["materials"];
    LevelJson own = LevelJson::array();
    for (const auto& o : field(scene, "objects", LevelJson::array()))
        own.push_back(expandObject(o, materials));
    if (!scene.contains("base")) {
        out["materials"] = materials;
        out["objects"] = own;
        return out;
    }
    const std::string base = scene["base"].get<std::string>();
    auto [before, after] = expandBase(base, materials);
    for (const auto& change : field(scene, "changes", LevelJson::array())) {
        LevelJson* target = nullptr;
        int count = 0;
        for (auto* part : {&before, &after})
            for (auto& o : *part)
                if (sameValue(field(o, "name", nullptr), field(change, "name", nullptr))) {
                    target = &o;
                    ++count;
                }
        // The name must match exactly one object across both halves: with none there is nothing to
        // change, with two the target would be unclear.
        if (count != 1)
            throw LevelWriteError("the base " + base + " has no object " +
                                  field(change, "name", "").dump());
        applyChanges(*target, change, materials);
    }
    LevelJson objects = LevelJson::array();
    for (auto& o : before) objects.push_back(std::move(o));
    for (auto& o : own) objects.push_back(std::move(o));
    for (auto& o : after) objects.push_back(std::move(o));
    // Stored last, because changes may add children whose templates bring further materials.
    out["materials"] = materials;
    out["objects"] = std::move(objects);
    return out;
}

// Compares an object with its model and returns what applyChanges needs to rebuild it; an empty
// result means no difference. The path in where serves the error messages.
LevelJson LevelForm::changes(const LevelJson& model, const LevelJson& object,
                             const LevelJson& materials, const std::string& where) const {
    LevelJson out = LevelJson::object();
    for (const char* key : kObjectKeys) {
        if (std::string(key) == "name" && object.contains("name"))
            continue;  // the caller names the copy
        const LevelJson mine = field(object, key, objectDefault(key));
        const LevelJson theirs = field(model, key, objectDefault(key));
        if (!same(mine, theirs, materials)) out[key] = mine;
    }
    const LevelJson mine = field(object, "components", LevelJson::array());
    const LevelJson theirs = field(model, "components", LevelJson::array());
    // A change can edit components but not add, drop or reorder them, so the lists must agree.
    // This also makes indexing both with the same i valid below.
    if (typesOf(mine) != typesOf(theirs))
        throw LevelWriteError(where + ": components " + typesOf(mine) + " are not the template's " +
                              typesOf(theirs));
    std::vector<LevelJson> comps;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const LevelJson& c = mine[i];
        const LevelJson& t = theirs[i];
        LevelJson diff = LevelJson::object();
        diff["type"] = c["type"];
        // A reference left out is no reference: say so over the template's.
        for (const auto& [key, value] : t.items())
            if (!c.contains(key) && isRef(value)) diff[key] = nullptr;
        // Applying a change cannot remove a field, so an omission can't be recorded, except for
        // the references set to null just above.
        for (const auto& [key, value] : t.items())
            if (!c.contains(key) && !diff.contains(key))
                throw LevelWriteError(where + ": " + c["type"].get<std::string>() +
                                      " leaves out the template's " + key);
        for (const auto& [key, value] : c.items())
            if (key != "type" && !same(value, field(t, key, nullptr), materials)) diff[key] = value;
        comps.push_back(std::move(diff));
    }
    // Entries of one type are matched in order: an unchanged one stays when a
    // later one of its type changes.
    LevelJson kept = LevelJson::array();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        // An entry holding more than its "type" carries a change. With three of one type and just
        // the second changed, the first is kept bare so the second is still counted as second, and
        // the third is dropped.
        bool keep = comps[i].size() > 1;
        for (std::size_t j = i + 1; j < comps.size() && !keep; ++j)
            keep = comps[j].size() > 1 && comps[j]["type"] == comps[i]["type"];
        if (keep) kept.push_back(comps[i]);
    }
    if (!kept.empty()) out["components"] = std::move(kept);
    const LevelJson kids = field(object, "children", LevelJson::array());
    const LevelJson modelKids = field(model, "children", LevelJson::array());
    // The size test comes first so that kids[i] exists for each of the model's children.
    bool startsSame = kids.size() >= modelKids.size();
    for (std::size_t i = 0; startsSame && i < modelKids.size(); ++i)
        startsSame =
            sameValue(field(kids[i], "name", nullptr), field(modelKids[i], "name", nullptr));
    if (!startsSame) throw LevelWriteError(where + ": children do not start with the template's");
    LevelJson kidChanges = LevelJson::array();
    for (std::size_t i = 0; i < modelKids.size(); ++i) {
        const std::string kidName =
            field(kids[i], "name", "").is_string() ? kids[i]["name"].get<std::string>() : "";
        LevelJson d = changes(modelKids[i], kids[i], materials, where + "/" + kidName);
        if (!d.empty()) {
            // The name goes in so that applyChanges can find the child again.
            LevelJson named = {{"name", kids[i]["name"]}};
            for (auto& [key, value] : d.items()) named[key] = value;
            kidChanges.push_back(std::move(named));
        }
    }
    if (!kidChanges.empty()) out["children"] = std::move(kidChanges);
    if (kids.size() > modelKids.size()) {
        LevelJson added = LevelJson::array();
        for (std::size_t i = modelKids.size(); i < kids.size(); ++i) added.push_back(kids[i]);
        out["addChildren"] = std::move(added);
    }
    return out;
}

// Takes the written-out scene for comparison with the base, while own holds the scene's own
// objects in the form they are to be stored.
LevelJson LevelForm::shortenOnBase(const LevelJson& scene, const std::string& base,
                                   const LevelJson& own) const {
    LevelJson materials = field(scene, "materials", LevelJson::object());
    const auto [before, after] = expandBase(base, materials);
    const LevelJson& objects = scene.at("objects");
    // Guards the subtraction below from wrapping and keeps the two halves from overlapping.
    if (objects.size() < before.size() + after.size())
        throw LevelWriteError("the scene's objects do not stand around its own as the base " +
                              base + "'s do");
    std::vector<std::pair<const LevelJson*, const LevelJson*>> pairs;  // (model, object)
    for (std::size_t i = 0; i < before.size(); ++i) pairs.emplace_back(&before[i], &objects[i]);
    // The second half is counted from the end: with 3 objects before, 2 after and 9 in the scene,
    // the pairs are 0 to 2 and 7 to 8, leaving 3 to 6 as the scene's own.
    for (std::size_t i = 0; i < after.size(); ++i)
        pairs.emplace_back(&after[i], &objects[objects.size() - after.size() + i]);
    for (const auto& [model, object] : pairs)
        if (!sameValue(field(*model, "name", nullptr), field(*object, "name", nullptr)))
            throw LevelWriteError("the scene's objects do not stand around its own as the base " +
                                  base + "'s do");
    LevelJson changed = LevelJson::array();
    for (const auto& [model, object] : pairs) {
        LevelJson diff = changes(*model, *object, materials, nameOf(*object));
        if (!diff.empty()) {
            LevelJson named = {{"name", (*object)["name"]}};
            for (auto& [key, value] : diff.items()) named[key] = value;
            changed.push_back(std::move(named));
        }
    }
    // Materials that neither the changes nor the own objects mention are left out.
    std::set<std::string> named;
    stringsIn(changed, named);
    stringsIn(own, named);
    LevelJson kept = LevelJson::object();
    const LevelJson sceneMaterials = field(scene, "materials", LevelJson::object());
    // Holds pointers into sceneMaterials, which must stay a named local for them to remain valid,
    // and yields the names in sorted order.
    std::map<std::string, const LevelJson*> sorted;
    for (const auto& [key, value] : sceneMaterials.items()) sorted[key] = &value;
    for (const auto& [key, value] : sorted)
        if (named.count(key) != 0) kept[key] = *value;
    LevelJson result = {{"base", base}};
    if (!kept.empty()) result["materials"] = std::move(kept);
    for (const auto& [key, value] : scene.items())
        if (key != "materials" && key != "objects") result[key] = value;
    // Empty sections are omitted; expand reads a missing one as an empty list or object.
    if (!changed.empty()) result["changes"] = std::move(changed);
    if (!own.empty()) result["objects"] = own;
    return result;
}

}  // namespace game
