/*
 * Turns scene and template JSON into live objects. Text is checked for nesting and parsed into
 * Value trees, which a Builder walks: it creates objects, reads their fields and queues object
 * references for later. finish() then trial-builds newly named templates, resolves the queued
 * references and runs awake() and onEnable(). Builders nested for template copies and bases add to
 * the outer builder's list of created objects, so loadScene() and instantiate() can discard the
 * whole build when a SceneError reaches them. LoaderState keeps given texts and parsed templates
 * from one load to the next.
 */
#include "engine/scene_loader.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "engine/asset_name.hpp"
#include "engine/engine.hpp"
#include "engine/fields.hpp"
#include "engine/safe_call.hpp"
#include "engine/scene.hpp"
#include "engine/scene_error.hpp"

namespace engine {

namespace {

// Copies the parser's tree into the engine's own Value, one recursive call per level, which is why
// checkNesting() has to pass the text first. Object members keep the order they have in the file,
// because ordered_json does, and component fields are later applied in that order.
Value toValue(const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::null:
            return Value();
        case nlohmann::ordered_json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            // Integers become doubles too, so whole numbers are exact only up to 2^53:
            // 9007199254740993 would arrive as 9007199254740992.
            return Value(j.get<double>());
        case nlohmann::ordered_json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::ordered_json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& item : j) a.push_back(toValue(item));
            return Value(std::move(a));
        }
        case nlohmann::ordered_json::value_t::object: {
            Value::Object o;
            for (auto it = j.begin(); it != j.end(); ++it)
                o.push_back({it.key(), toValue(it.value())});
            return Value(std::move(o));
        }
        default:
            return Value();
    }
}

// Nothing means the file could not be opened. An empty file gives an empty string instead, which
// the JSON parser then refuses, so the two cases end in different errors.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Refuses arrays and objects nested deeper than the limit before anything is
// built from the text: building and freeing values recurses once per level.
void checkNesting(const std::string& file, const std::string& text) {
    // A single pass that tracks only strings and brackets. Brackets inside a string do not count,
    // and a backslash makes the next character plain: in {"a":"\"["} the escaped quote leaves the
    // string open, so the [ is skipped and the depth stays 1. Unbalanced brackets are not judged
    // here; the parser reports them.
    int depth = 0, line = 1;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The count is raised before the comparison, so exactly kMaxNesting levels pass and
            // the next one is refused.
            if (++depth > SceneLoader::kMaxNesting) {
                throw SceneError(file, "", "",
                                 "arrays and objects nest deeper than " +
                                     std::to_string(SceneLoader::kMaxNesting) + " levels (line " +
                                     std::to_string(line) + ")");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// A parsed template with its own copies of the values, so it outlives the tree it came from. The
// file is kept because errors inside a copy must name the template's file, not the file that uses
// it.
struct TemplateData {
    std::string file;
    Value object;
    Value materials;  // the file's "materials" (null when none)
};

// A scene's base (docs/scene-format.md, "A scene on a base"): the objects every
// scene on it shares, built before the scene's own ("objects") and after them
// ("objectsAfterScene").
struct BaseData {
    std::string file;
    Value before, after;  // arrays, or null when the base has none
    Value materials;
};

// The keys of an object written out in full. "addChildren" is missing on purpose of the check in
// build(): such an object has nothing built yet to add to, so the key is refused as unknown.
const std::vector<std::string> kObjectKeys{"name",     "tag",     "active",       "position",
                                           "rotation", "scale",   "survivesLoad", "components",
                                           "children", "template"};
// What a change of an object already built (a template's copy) may say: its
// "children" change children it has, "addChildren" adds new ones.
const std::vector<std::string> kChangeKeys{"name",     "tag",        "active",       "position",
                                           "rotation", "scale",      "survivesLoad", "components",
                                           "children", "addChildren"};

struct LoaderState {
    Engine& engine;
    // Texts handed over in memory, by name. They are looked up before the asset folder, so one of
    // them takes the place of a file of the same name.
    std::map<std::string, std::string> sceneTexts, templateTexts;
    std::map<std::string, TemplateData> templates;  // parsed, including scenes' own
    // A name enters when a field first mentions it, before the template has been read. It leaves
    // again when the check fails or when addTemplateText() replaces the text.
    std::set<std::string> checkedTemplates;         // every field read once
    // Named by a field of the file being built and not read whole yet: read at
    // the end of its build, in name order.
    std::set<std::string> uncheckedTemplates;
    // Empty means not read yet; a null Value means it was looked for and there is no such file. A
    // missing file is therefore not looked for again.
    std::optional<Value> sharedMaterials;
    std::string sharedMaterialsFile;
    // Raised by finish() only. The trial builds of checkNamedTemplates() do not call it and so are
    // not counted.
    std::uint64_t builds = 0;

    explicit LoaderState(Engine& e) : engine(e) {}

    std::filesystem::path assetPath(const std::string& folder, const std::string& name) const {
        return std::filesystem::path(engine.config().assetDir) / folder / (name + ".json");
    }

    bool templateExists(const std::string& name) const {
        // Checked before the name becomes part of a path, so that a name with separators cannot
        // lead out of the folder. Existence is all that is tested here: a template that exists may
        // still fail to parse.
        if (!isPlainName(name)) return false;
        return templates.count(name) || templateTexts.count(name) ||
               std::filesystem::is_regular_file(assetPath("templates", name));
    }

    // The text of a file of assets/templates (or one given in memory): false when none.
    bool templateText(const std::string& name, std::string& file, std::string& text) const {
        if (auto it = templateTexts.find(name); it != templateTexts.end()) {
            file = "templates/" + name + ".json";
            text = it->second;
            return true;
        }
        auto path = assetPath("templates", name);
        auto content = readFile(path);
        if (!content) return false;
        file = path.string();
        text = *content;
        return true;
    }

    // Parses a template on first use and keeps it. Null means there is none of that name, while a
    // malformed file throws. The pointer leads into a std::map, so later insertions leave it
    // valid, but erasing or reassigning that entry, as addTemplateText() and a scene's own
    // "templates" do, changes what it points to.
    const TemplateData* findTemplate(const std::string& name) {
        if (!isPlainName(name)) return nullptr;
        if (auto it = templates.find(name); it != templates.end()) return &it->second;
        std::string file, text;
        if (!templateText(name, file, text)) return nullptr;
        Value root = SceneLoader::parse(file, text);
        if (!root.isObject()) throw SceneError(file, "", "", "expected an object with \"object\"");
        // Tested ahead of the unknown-field loop, which would otherwise stop at "objects" with a
        // message that does not tell the author what kind of file this is.
        if (root.find("objects") && !root.find("object")) {
            throw SceneError(file, "", "",
                             "a scene's base, not an object's template: a scene "
                             "names it as its \"base\"");
        }
        for (const auto& m : root.asObject()) {
            if (m.key != "object" && m.key != "materials") {
                throw SceneError(file, "", m.key, "unknown field");
            }
        }
        const Value* object = root.find("object");
        if (!object) throw SceneError(file, "", "object", "missing");
        const Value* materials = root.find("materials");
        TemplateData data{file, *object, materials ? *materials : Value()};
        return &templates.emplace(name, std::move(data)).first->second;
    }

    // Bases live among the templates and are found by the same templateText(), but the result is
    // not kept: each load of a scene on a base parses it again.
    BaseData findBase(const std::string& scene, const std::string& name) {
        std::string file, text;
        if (!isPlainName(name) || !templateText(name, file, text))
            throw SceneError(scene, "", "base", "no base named \"" + name + "\"");
        Value root = SceneLoader::parse(file, text);
        if (!root.isObject()) throw SceneError(file, "", "", "expected an object with \"objects\"");
        for (const auto& m : root.asObject()) {
            if (m.key != "objects" && m.key != "objectsAfterScene" && m.key != "materials")
                throw SceneError(file, "", m.key, "unknown field");
            if (m.key != "materials" && !m.value.isArray())
                throw SceneError(file, "", m.key, "expected an array");
        }
        const Value* materials = root.find("materials");
        if (materials && !materials->isObject())
            throw SceneError(file, "", "materials", "expected an object of named materials");
        const Value* before = root.find("objects");
        const Value* after = root.find("objectsAfterScene");
        // An absent list becomes a null Value, which buildOnBase() skips.
        return BaseData{file, before ? *before : Value(), after ? *after : Value(),
                        materials ? *materials : Value()};
    }

    const Value& globalMaterials() {
        // The value is assigned only after parse() returns. If materials.json is malformed the
        // optional stays empty, and the next material looked up here reads the file again and
        // reports the same error.
        if (!sharedMaterials) {
            auto path = std::filesystem::path(engine.config().assetDir) / "materials.json";
            sharedMaterialsFile = path.string();
            auto text = readFile(path);
            sharedMaterials = text ? SceneLoader::parse(sharedMaterialsFile, *text) : Value();
        }
        return *sharedMaterials;
    }
};

// Builds the objects of one file (a scene, or one template copy) and reads their fields.
class Builder final : public LoadContext {
public:
    // created_ starts out pointing at this builder's own list; a nested builder is pointed at the
    // outer one's instead. A copied builder would keep pointing into the original, so builders
    // stay where they are made. `materials` is kept as a pointer and must outlive the builder.
    Builder(LoaderState& impl, std::string file, const Value* materials,
            std::vector<std::string> templateChain = {})
        : impl_(impl),
          engine_(impl.engine),
          file_(std::move(file)),
          materials_(materials),
          created_(&ownCreated_),
          chain_(std::move(templateChain)) {}

    // The error's place comes from objectPath_ and fields_ as they stand at the call, so both must
    // be set before the check that may fail, and put back after a nested build has moved them.
    [[noreturn]] void fail(const std::string& message) override {
        throw SceneError(file_, objectPath_, fieldPath(), message);
    }

    void resolveObject(const Value& v, ObjectRef& out) override {
        if (v.isNull()) {
            out = ObjectRef();
            return;
        }
        const Value* path = v.find("ref");
        if (!path || !path->isString() || v.asObject().size() != 1) {
            fail(std::string("expected {\"ref\": \"Path/To/Object\"} or null, got ") +
                 v.kindName());
        }
        // The target may come later in the file, so only its path is noted, with the place to name
        // if it is not found. The address of `out` is kept as well: the field must not move before
        // resolveRefs() writes to it.
        refs_.push_back({path->asString(), &out, objectPath_, fieldPath()});
    }

    Material material(const Value& v) override {
        if (v.isString()) {
            const std::string& name = v.asString();
            // The file's own materials win over those of materials.json, so a file can give a
            // shared name its own look. The shared file is not read until some name is missing
            // from the first.
            if (materials_) {
                if (const Value* def = materials_->find(name)) return readMaterial(*def);
            }
            if (const Value* def = impl_.globalMaterials().find(name)) return readMaterial(*def);
            fail("no material named \"" + name + "\"");
        }
        if (!v.isObject())
            fail(std::string("expected a material object or name, got ") + v.kindName());
        return readMaterial(v);
    }

    void checkTemplate(const std::string& name) override {
        if (!impl_.templateExists(name)) fail("no template named \"" + name + "\"");
        // insert() reports true only for a name not seen before, so a template mentioned by a
        // hundred fields is queued once. The reading waits for checkNamedTemplates(), since
        // building it here would nest one build inside another.
        if (impl_.checkedTemplates.insert(name).second) impl_.uncheckedTemplates.insert(name);
    }

    // Reads every template the build named whole, every field of every object,
    // so a broken template stops the scene load, not fail later when a level
    // first copies it. Run once the file's own objects are built and in name
    // order, the checks take their turn alike however the file is written (a
    // template copy's changes or every field written out): a level builds the
    // same objects under the same ids either way.
    void checkNamedTemplates() {
        try {
            // A trial build can queue further names, so the loop takes the first of the set anew
            // each turn. If A names B, reading A adds B, A is struck off, and B is read next. A
            // template that names itself in a field does not loop, because checkedTemplates
            // already holds it.
            while (!impl_.uncheckedTemplates.empty()) {
                // A copy of the string: erasing the name below destroys the set's element.
                const std::string name = *impl_.uncheckedTemplates.begin();
                const TemplateData* data = impl_.findTemplate(name);
                if (!data) fail("no template named \"" + name + "\"");
                const TemplateData tmpl = *data;
                // The trial has its own list of created objects, so discarding it leaves the
                // objects of the real build alone. It stops after build(), without finish(), so no
                // awake() or onEnable() is called from here.
                Builder trial(impl_, tmpl.file,
                              tmpl.materials.isObject() ? &tmpl.materials : nullptr);
                const std::uint64_t mark = engine_.objectIdMark();
                try {
                    trial.build(tmpl.object, nullptr, "");
                } catch (const SceneError&) {
                    engine_.discard(trial.created());
                    throw;
                }
                engine_.discard(trial.created());
                // The ids the trial took are given back only after its objects are discarded.
                // Without this, the number of templates checked would shift the ids of whatever is
                // built next.
                engine_.reuseObjectIdsAfter(mark);
                impl_.uncheckedTemplates.erase(name);
            }
        } catch (const SceneError&) {
            // Left unread: the next build that names them reads them.
            for (const std::string& name : impl_.uncheckedTemplates)
                impl_.checkedTemplates.erase(name);
            // Names read successfully were struck off one by one and stay checked. The failing
            // name is still in the set, since it is erased only after its trial, and so it is
            // tried again next time.
            impl_.uncheckedTemplates.clear();
            throw;
        }
    }

    void pushField(const std::string& name) override { fields_.push_back(name); }
    void popField() override { fields_.pop_back(); }

    // Builds one object and, through itself, its subtree. `parentPath` is the path within this
    // builder's file, which references and errors use; it can be empty although `parent` is set,
    // as when a template copy is hung under another object. Roots have depth 1.
    GameObject& build(const Value& v, Transform* parent, const std::string& parentPath,
                      int depth = 1) {
        // The name is not known yet, so an error before it is read shows "?" or "Parent/?".
        objectPath_ = parentPath.empty() ? "?" : parentPath + "/?";
        fields_.clear();
        if (!v.isObject()) fail(std::string("expected an object, got ") + v.kindName());
        if (const Value* t = v.find("template"))
            return buildInstance(v, *t, parent, parentPath, depth);
        std::string name = "GameObject";
        if (const Value* n = v.find("name")) {
            pushField("name");
            FieldCodec<std::string>::read(*n, name, *this);
            popField();
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        objectPath_ = path;
        // Unknown keys are refused before createObject(), so a misspelt field costs no object.
        for (const auto& m : v.asObject()) {
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), m.key) == kObjectKeys.end()) {
                pushField(m.key);
                fail("unknown field");
            }
        }

        // created_ is shared with nested builders, so objects made by templates within templates
        // count here too. alreadyThere_ is 0 for a scene load and the scene's size for a copy made
        // while the game runs, which also picks the wording of the message.
        if (alreadyThere_ + created_->size() >= SceneLoader::kMaxObjects) {
            throw ObjectLimitError(
                file_, objectPath_, fieldPath(),
                alreadyThere_ == 0
                    ? "builds more than " + std::to_string(SceneLoader::kMaxObjects) +
                          " objects (templates copied within templates multiply)"
                    : "a copy would take the scene past " +
                          std::to_string(SceneLoader::kMaxObjects) + " objects (it holds " +
                          std::to_string(alreadyThere_) + "); it is not made");
        }
        GameObject& object = engine_.createObject(name);
        // finish() clears this once awake() has been called on everything built.
        object.loading = true;
        // Listed before any field is read, so that an error in one of them still finds this object
        // among those to discard. Parents are listed before their children, and finish() calls the
        // hooks in this order.
        created_->push_back(&object);
        entries_.push_back({path, name, &object});
        object.transform().setParent(parent);
        readObjectFields(object, v);
        // Components are read before the children are built.
        if (const Value::Array* components = componentList(v)) {
            const auto& list = *components;
            for (std::size_t i = 0; i < list.size(); ++i) {
                readComponent(object, list[i], i);
                objectPath_ = path;
            }
        }
        if (const Value* children = childList(v, depth)) {
            for (const auto& child : children->asArray()) {
                build(child, &object.transform(), path, depth + 1);
                // The child's build left objectPath_ on the child; errors from here on belong to
                // this object again.
                objectPath_ = path;
            }
        }
        return object;
    }

    // A scene on a base: the base's objects, built and wired in the base's own
    // terms (its materials, its references among its own objects), this
    // file's `objects` between the base's two lists, and this file's
    // `changes` of the base's objects, each made as soon as its object is
    // built, as a template copy's are. This file's references see every object.
    void buildOnBase(const BaseData& base, const Value* objects, const Value* changes) {
        // A named empty array, so that `list` has something lasting to refer to when the scene has
        // no changes.
        const Value::Array none;
        const Value::Array& list = changes ? changes->asArray() : none;
        std::vector<bool> made(list.size(), false);
        // Every change is checked before the first object is built. The code below relies on it
        // when it takes an entry's "name" as a string without looking.
        for (std::size_t i = 0; i < list.size(); ++i) changeName(list[i], i);
        Builder inner(impl_, base.file, base.materials.isObject() ? &base.materials : nullptr);
        // One list for both builders keeps creation order across base and scene, makes the object
        // limit count them together, and lets one discard undo both.
        inner.created_ = created_;
        auto buildBase = [&](const Value& roots) {
            if (!roots.isArray()) return;
            for (const auto& o : roots.asArray()) {
                GameObject& root = inner.build(o, nullptr, "");
                // A change names a root of the base; deeper objects are reached through its
                // "children". Two changes with the same name both apply to that root, in list
                // order, whereas two roots with the same name are an error, since the change could
                // mean either.
                for (std::size_t i = 0; i < list.size(); ++i) {
                    if (list[i].find("name")->asString() != root.name()) continue;
                    if (made[i]) {
                        objectPath_ = root.name();
                        fields_ = {"changes[" + std::to_string(i) + "].name"};
                        fail("the base has more than one object \"" + root.name() + "\"");
                    }
                    made[i] = true;
                    // Run by this builder, not `inner`, so materials and references in a change
                    // are taken in the scene's terms and errors name the scene's file.
                    applyOverride(root, list[i], root.name(), 1);
                }
            }
        };
        buildBase(base.before);
        if (objects) {
            for (const auto& o : objects->asArray()) build(o, nullptr, "");
        }
        buildBase(base.after);
        // Judged only after both of the base's lists are built, because the object may stand in
        // the second one.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (made[i]) continue;
            objectPath_ = list[i].find("name")->asString();
            fields_ = {"changes[" + std::to_string(i) + "].name"};
            fail("the base has no object \"" + objectPath_ + "\" to change");
        }
        // The base's references are resolved while its entries are still on their own, so they
        // cannot match an object of the scene. Adding the entries to this builder's afterwards
        // lets the scene refer to the base's objects.
        inner.resolveRefs();
        entries_.insert(entries_.end(), inner.entries_.begin(), inner.entries_.end());
    }

    // Checks one entry of a scene's `changes` before anything is built.
    void changeName(const Value& change, std::size_t index) {
        // For the third change this gives "changes[2]", and the errors below then speak of
        // "changes[2].name".
        const std::string slot = "changes[" + std::to_string(index) + "]";
        objectPath_ = "?";
        fields_ = {slot};
        if (!change.isObject()) fail(std::string("expected an object, got ") + change.kindName());
        const Value* n = change.find("name");
        fields_ = {slot + ".name"};
        if (!n || !n->isString()) fail("expected the \"name\" of the base's object to change");
        objectPath_ = n->asString();
        fields_.clear();
        for (const auto& m : change.asObject()) {
            if (!isChangeKey(m.key)) {
                pushField(m.key);
                fail("unknown field");
            }
        }
    }

    // Resolves the references read so far against the objects built so far.
    void resolveRefs() {
        fields_.clear();
        if (refs_.empty()) return;
        // Looked up by hash: a scene of thousands of objects has thousands of references.
        std::unordered_map<std::string_view, std::vector<GameObject*>> byPath, byName;
        // The maps' keys are views into the strings of entries_, so entries_ must not change while
        // the maps are in use.
        for (const auto& e : entries_) {
            byPath[e.path].push_back(e.object);
            byName[e.name].push_back(e.object);
        }
        // Gives lookup() an empty list to return by reference when the key is absent.
        static const std::vector<GameObject*> kNone;
        auto lookup = [](const auto& map,
                         const std::string& key) -> const std::vector<GameObject*>& {
            auto it = map.find(key);
            return it == map.end() ? kNone : it->second;
        };
        for (const auto& ref : refs_) {
            objectPath_ = ref.objectPath;
            const std::vector<GameObject*>* found = &lookup(byPath, ref.path);
            // A full path is tried first; only a reference without '/' falls back to a bare name
            // at any depth. "Door" finds a root called Door, or else a single "House/Door". If
            // "Yard/Door" exists too, the fallback has two matches and the load stops.
            // "House/Door" has to match as written.
            if (found->empty() && ref.path.find('/') == std::string::npos) {
                found = &lookup(byName, ref.path);
            }
            const std::vector<GameObject*>& matches = *found;
            if (matches.size() != 1) {
                throw SceneError(file_, ref.objectPath, ref.fieldPath,
                                 matches.empty() ? "no object \"" + ref.path + "\" in this file"
                                                 : "reference \"" + ref.path + "\" is ambiguous (" +
                                                       std::to_string(matches.size()) +
                                                       " objects bear that name)");
            }
            *ref.out = matches.front()->ref();
        }
        // The addresses have served their purpose; clearing them keeps a later call from writing
        // to the fields again.
        refs_.clear();
    }

    // Reads the templates named, resolves references, then awake() on
    // everything built, then onEnable().
    void finish() {
        // Comes before any hook, so a broken template or reference stops the build before game
        // code has run.
        checkNamedTemplates();
        resolveRefs();
        ++impl_.builds;
        try {
            for (GameObject* o : *created_) {
                const auto& components = o->components();
                // Indexed, with the size read again each turn: a hook that adds a component may
                // reallocate the list, which would leave an iterator dangling. `c` refers to the
                // component itself, which does not move with the list.
                for (std::size_t i = 0; i < components.size(); ++i) {
                    Component& c = *components[i];
                    // An ordinary exception is logged and the next component carries on, while a
                    // SceneError passes through safeCall() and ends the build.
                    safeCall(c, "awake", [&c] { c.awake(); });
                }
            }
        } catch (const SceneError& e) {
            if (!e.file().empty()) throw;
            // The error is rebuilt from reason(), not what(), since the constructor puts the file,
            // object and field in front again.
            throw SceneError(file_, e.object(), e.field(), e.reason());
        }
        // Cleared on all objects before the first onEnable(), so a hook that reaches another
        // object of this build finds it no longer marked as loading.
        for (GameObject* o : *created_) o->loading = false;
        for (GameObject* o : *created_) {
            // Asked for each object as its turn comes: an awake() or an earlier onEnable() may
            // have destroyed or deactivated it by now.
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            const auto& components = o->components();
            for (std::size_t i = 0; i < components.size(); ++i) {
                Component& c = *components[i];
                if (c.enabled()) safeCall(c, "onEnable", [&c] { c.onEnable(); });
            }
        }
    }

    const std::vector<GameObject*>& created() const { return *created_; }
    // A copy made while the game runs counts the scene's objects too.
    void countAlongside(std::size_t objects) { alreadyThere_ = objects; }

private:
    // The path and name an object has in this builder's file. References are matched against these
    // strings, not against the live object's name.
    struct Entry {
        std::string path, name;
        GameObject* object;
    };
    // A reference waiting for resolveRefs(): where to write it, and the object and field to blame
    // if it fails.
    struct PendingRef {
        std::string path;
        ObjectRef* out;
        std::string objectPath, fieldPath;
    };

    // An object made from a template file: the template's objects are built
    // in the template's own terms (its file, materials and references), then
    // this file's fields change them.
    GameObject& buildInstance(const Value& v, const Value& templateName, Transform* parent,
                              const std::string& parentPath, int depth) {
        pushField("template");
        std::string name;
        FieldCodec<std::string>::read(templateName, name, *this);
        // chain_ lists the templates now being built, outermost first. If A holds a copy of B and
        // B one of A, the second A is found here and the message reads "A -> B -> A"; without the
        // check the recursion would go on making objects until a limit stopped it.
        if (std::find(chain_.begin(), chain_.end(), name) != chain_.end()) {
            std::string circle;
            for (const auto& n : chain_) circle += n + " -> ";
            fail("templates instance each other in a circle: " + circle + name);
        }
        const TemplateData* data = impl_.templateExists(name) ? impl_.findTemplate(name) : nullptr;
        if (!data) fail("no template named \"" + name + "\"");
        popField();
        // The name is read here only to check it, so that a bad one fails before the template's
        // objects are made. The renaming itself comes after the build.
        if (const Value* n = v.find("name")) {
            pushField("name");
            std::string rename;
            FieldCodec<std::string>::read(*n, rename, *this);
            popField();
        }

        // Extended in a copy, so the same template may be used twice side by side; only one inside
        // itself counts as a circle.
        std::vector<std::string> chain = chain_;
        chain.push_back(name);
        Builder inner(impl_, data->file, data->materials.isObject() ? &data->materials : nullptr,
                      std::move(chain));
        inner.created_ = created_;
        inner.alreadyThere_ = alreadyThere_;
        // The empty parentPath makes the template's paths start at its own root, as its references
        // expect, although the object already hangs under `parent`. The depth is passed on, so
        // nesting inside templates counts towards the limit.
        GameObject& object = inner.build(data->object, parent, "", depth);
        // Done before this file's changes are read: a reference field that the copy sets itself,
        // to an object or to null, would otherwise be overwritten by the template's.
        inner.resolveRefs();

        // Kept from before the renaming, because the paths in inner.entries_ begin with this name.
        const std::string innerRoot = object.name();
        if (const Value* n = v.find("name")) object.setName(n->asString());
        const std::string path =
            parentPath.empty() ? object.name() : parentPath + "/" + object.name();
        for (const auto& e : inner.entries_) {
            const bool isRoot = e.object == &object;
            // Swaps the template's root name for the object's path here. With root "Enemy" renamed
            // "Boss" under "Level", the entry "Enemy/Gun" loses its first 5 characters and becomes
            // "Level/Boss/Gun"; the root's own entry becomes "Level/Boss".
            entries_.push_back({path + e.path.substr(innerRoot.size()),
                                isRoot ? object.name() : e.name, e.object});
        }
        objectPath_ = path;
        fields_.clear();
        for (const auto& m : v.asObject()) {
            if (m.key != "template" && !isChangeKey(m.key)) {
                pushField(m.key);
                fail("unknown field");
            }
        }
        applyOverride(object, v, path, depth);
        return object;
    }

    static bool isChangeKey(const std::string& key) {
        return std::find(kChangeKeys.begin(), kChangeKeys.end(), key) != kChangeKeys.end();
    }

    // Changes an object already built: its fields, the named components'
    // fields, its children (each entry of "children" names one it has) and
    // the new children of "addChildren", placed after the ones it has. A name
    // it lacks stops the load: a misspelt child must not become a new one.
    void applyOverride(GameObject& object, const Value& v, const std::string& path, int depth) {
        objectPath_ = path;
        // Only members present in `v` are applied, so whatever the change leaves out keeps the
        // value it was built with.
        readObjectFields(object, v);
        if (const Value::Array* components = componentList(v)) {
            const auto& list = *components;
            // Counts how often each type was named in this one list, so that repeated entries
            // reach successive components of that type.
            std::map<std::string, int> seen;
            for (std::size_t i = 0; i < list.size(); ++i) {
                overrideComponent(object, list[i], i, seen);
                objectPath_ = path;
            }
        }
        // Existing children are changed before new ones are added, so an entry of "children"
        // cannot pick up an object from "addChildren" of the same change.
        if (const Value* children = childList(v, depth)) {
            for (std::size_t i = 0; i < children->asArray().size(); ++i) {
                changeChild(object, children->asArray()[i], i, path, depth);
                objectPath_ = path;
            }
        }
        if (const Value* added = childList(v, depth, "addChildren")) {
            for (const auto& child : added->asArray()) {
                build(child, &object.transform(), path, depth + 1);
                objectPath_ = path;
            }
        }
    }

    void changeChild(GameObject& object, const Value& child, std::size_t index,
                     const std::string& path, int depth) {
        objectPath_ = path;
        fields_ = {"children[" + std::to_string(index) + "]"};
        if (!child.isObject()) fail(std::string("expected an object, got ") + child.kindName());
        if (child.find("template"))
            fail("a new child goes in \"addChildren\"; \"children\" changes the ones it has");
        const Value* n = child.find("name");
        if (!n || !n->isString()) fail("expected the \"name\" of the child to change");
        GameObject* existing = nullptr;
        // The first child of that name is taken. Where several share a name, the later ones cannot
        // be reached this way.
        for (Transform* t : object.transform().children()) {
            if (t->gameObject().name() == n->asString()) {
                existing = &t->gameObject();
                break;
            }
        }
        if (!existing) {
            fields_ = {"children[" + std::to_string(index) + "].name"};
            fail("no child \"" + n->asString() +
                 "\" to change (a new child goes in \"addChildren\")");
        }
        const std::string childPath = path + "/" + existing->name();
        fields_.clear();
        objectPath_ = childPath;
        for (const auto& m : child.asObject()) {
            if (!isChangeKey(m.key)) {
                pushField(m.key);
                fail("unknown field");
            }
        }
        // Recurses with the child as the object to change, so a change can reach down as many
        // levels as it nests "children".
        applyOverride(*existing, child, childPath, depth + 1);
    }

    // The "children" (or "addChildren") array of an object, checked against the depth limit.
    const Value* childList(const Value& v, int depth, const char* key = "children") {
        // Null when the key is absent. `depth` is that of the object holding the list, with roots
        // at 1: an object at kMaxObjectDepth may exist but may not have children. An empty array
        // passes at any depth, as it adds none.
        const Value* children = v.find(key);
        if (!children) return nullptr;
        pushField(key);
        if (!children->isArray())
            fail(std::string("expected an array, got ") + children->kindName());
        // Every frame walks the parents of each object: a deep chain costs
        // its depth times its length.
        if (!children->asArray().empty() && depth >= SceneLoader::kMaxObjectDepth) {
            fail("objects nest at most " + std::to_string(SceneLoader::kMaxObjectDepth) +
                 " levels deep");
        }
        popField();
        return children;
    }

    void readObjectFields(GameObject& object, const Value& v) {
        // Each setter runs only when its member is present. That lets the same code serve new
        // objects, which keep their defaults, and changes to built ones, which keep the template's
        // values. The order is the one written here, whatever the order in the file.
        readMember(v, "tag", [&](const Value& x) {
            std::string tag;
            FieldCodec<std::string>::read(x, tag, *this);
            object.setTag(tag);
        });
        readMember(v, "active", [&](const Value& x) {
            bool active = true;
            FieldCodec<bool>::read(x, active, *this);
            object.setActive(active);
        });
        readMember(v, "position", [&](const Value& x) {
            Vec3 p;
            FieldCodec<Vec3>::read(x, p, *this);
            object.transform().setLocalPosition(p);
        });
        readMember(v, "rotation", [&](const Value& x) {
            Vec3 r;
            FieldCodec<Vec3>::read(x, r, *this);
            object.transform().setLocalRotation(r);
        });
        readMember(v, "scale", [&](const Value& x) {
            Vec3 s;
            FieldCodec<Vec3>::read(x, s, *this);
            object.transform().setLocalScale(s);
        });
        readMember(v, "survivesLoad", [&](const Value& x) {
            bool survives = false;
            FieldCodec<bool>::read(x, survives, *this);
            object.setSurvivesLoad(survives);
        });
    }

    template <class F>
    void readMember(const Value& v, const char* key, F&& read) {
        if (const Value* x = v.find(key)) {
            // The key is on the stack while the value is read, so an error from inside the codec
            // names the field.
            pushField(key);
            read(*x);
            popField();
        }
    }

    // An object's "components" list, null when it has none.
    const Value::Array* componentList(const Value& v) {
        const Value* components = v.find("components");
        if (!components) return nullptr;
        pushField("components");
        if (!components->isArray())
            fail(std::string("expected an array, got ") + components->kindName());
        popField();
        return &components->asArray();
    }

    // The registered type a component entry names; its fields are read next.
    const ComponentType& componentTypeOf(const Value& v, std::size_t index) {
        // Until the type is known an entry can only be named by its position, such as
        // "components[2].type". The callers then replace that with the type's name, so errors in
        // its fields read "TypeName.field".
        const std::string slot = "components[" + std::to_string(index) + "]";
        fields_ = {slot};
        if (!v.isObject()) fail(std::string("expected an object, got ") + v.kindName());
        const Value* typeName = v.find("type");
        fields_ = {slot + ".type"};
        if (!typeName || !typeName->isString()) fail("expected a component type name");
        const ComponentType* type = engine_.registry().find(typeName->asString());
        if (!type) fail("unknown component type \"" + typeName->asString() + "\"");
        return *type;
    }

    void readComponent(GameObject& object, const Value& v, std::size_t index) {
        const ComponentType* type = &componentTypeOf(v, index);
        fields_ = {type->name};

        // The instance is given its type name before it is attached; overrideComponent() later
        // finds components by that name.
        auto owned = type->create();
        owned->setTypeName(type->name);
        Component& component = object.addComponentInstance(std::move(owned));
        readComponentFields(component, *type, v);
    }

    // A component of an instance: the template's first of that type, or its
    // second when the type was named before in the same list, and so on.
    void overrideComponent(GameObject& object, const Value& v, std::size_t index,
                           std::map<std::string, int>& seen) {
        const ComponentType* type = &componentTypeOf(v, index);
        // Takes the number of earlier entries of this type. For a type's second entry `wanted` is
        // 1: the first component of the type lowers it to 0 and the second one matches. Components
        // of other types do not lower it, since the name is compared first.
        int wanted = seen[type->name]++;
        Component* match = nullptr;
        for (const auto& c : object.components()) {
            if (c->typeName() == type->name && wanted-- == 0) {
                match = c.get();
                break;
            }
        }
        if (!match) {
            // The count has already been raised, so a missing second component is reported as "no
            // 2 TypeName to change" and a missing first one without a number.
            fail("the template gives this object no " +
                 (seen[type->name] > 1 ? std::to_string(seen[type->name]) + " " : std::string()) +
                 type->name + " to change");
        }
        fields_ = {type->name};
        readComponentFields(*match, *type, v);
    }

    void readComponentFields(Component& component, const ComponentType& typeInfo, const Value& v) {
        const ComponentType* type = &typeInfo;
        for (const auto& m : v.asObject()) {
            if (m.key == "type") continue;
            pushField(m.key);
            // Handled here for each component type, ahead of the registered fields, so types need
            // not register it.
            if (m.key == "enabled") {
                bool on = true;
                FieldCodec<bool>::read(m.value, on, *this);
                component.setEnabled(on);
            } else {
                const FieldInfo* field = nullptr;
                for (const auto& f : type->fields) {
                    if (f.name == m.key) field = &f;
                }
                if (!field) fail("unknown field");
                // Passes this builder as the context, and so the reader can queue references, look
                // up materials and check template names through it.
                field->read(&component, m.value, *this);
            }
            popField();
        }
        fields_.clear();
    }

    Material readMaterial(const Value& v) {
        if (!v.isObject()) fail(std::string("expected a material object, got ") + v.kindName());
        Material m;
        for (const auto& member : v.asObject()) {
            // Pushed on top of the field that holds the material, so the error path leads through
            // both. Members left out keep the defaults of Material.
            pushField(member.key);
            if (member.key == "texture") {
                FieldCodec<std::string>::read(member.value, m.texture, *this);
                // An empty name is let through and leaves the material without a texture; any
                // other must be plain, as it goes on to name an asset.
                if (!m.texture.empty()) requirePlainName(m.texture, *this, "a texture name");
            } else if (member.key == "offset") {
                FieldCodec<Vec2>::read(member.value, m.textureOffset, *this);
            } else if (member.key == "scale") {
                FieldCodec<Vec2>::read(member.value, m.textureScale, *this);
            } else if (member.key == "color") {
                FieldCodec<Color>::read(member.value, m.color, *this);
            } else {
                fail("unknown material field");
            }
            popField();
        }
        return m;
    }

    // Joins the stack with dots, except before a part that starts with '[': "Type", "points",
    // "[2]", "x" gives "Type.points[2].x".
    std::string fieldPath() const {
        std::string out;
        for (const auto& f : fields_) {
            if (!out.empty() && f.front() != '[') out += ".";
            out += f;
        }
        return out;
    }

    LoaderState& impl_;
    Engine& engine_;
    std::string file_;
    // The named materials of the file being built, null when it has none; owned by the caller.
    const Value* materials_;
    std::string objectPath_;
    std::vector<std::string> fields_;
    std::vector<GameObject*> ownCreated_;
    std::vector<GameObject*>* created_;  // shared by the builders of one load
    std::size_t alreadyThere_ = 0;       // objects of the scene a copy joins
    // What this file's references can find: the objects it built itself plus those taken over from
    // template copies and a base.
    std::vector<Entry> entries_;
    std::vector<PendingRef> refs_;
    std::vector<std::string> chain_;  // the templates being built, outermost first
};

}  // namespace

// LoaderState under the nested name. Builder is defined ahead of Impl and takes the base class, so
// it does not need to know this type.
struct SceneLoader::Impl : LoaderState {
    using LoaderState::LoaderState;
};

SceneLoader::SceneLoader(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
// Defaulted here, where Impl is complete: destroying the unique_ptr needs the full type.
SceneLoader::~SceneLoader() = default;

std::uint64_t SceneLoader::builds() const {
    return impl_->builds;
}

void SceneLoader::addSceneText(const std::string& name, const std::string& json) {
    impl_->sceneTexts[name] = json;
    impl_->engine.scenes().addToBuildList(name);
}

void SceneLoader::addTemplateText(const std::string& name, const std::string& json) {
    impl_->templateTexts[name] = json;
    // Forgets the parsed form and the passed check, so the next use parses the new text and the
    // next build that names it reads it whole again.
    impl_->templates.erase(name);
    impl_->checkedTemplates.erase(name);
}

bool SceneLoader::hasScene(const std::string& name) const {
    if (!isPlainName(name)) return false;
    return impl_->sceneTexts.count(name) ||
           std::filesystem::is_regular_file(impl_->assetPath("scenes", name));
}

bool SceneLoader::hasTemplate(const std::string& name) const {
    return impl_->templateExists(name);
}

void SceneLoader::loadScene(const std::string& name) {
    if (!isPlainName(name)) {
        throw SceneError(name, "", "",
                         "a scene is named by a plain name (no '/', '\\', ':' or \"..\")");
    }
    std::string file, text;
    if (auto it = impl_->sceneTexts.find(name); it != impl_->sceneTexts.end()) {
        file = "scenes/" + name + ".json";
        text = it->second;
    } else {
        auto path = impl_->assetPath("scenes", name);
        auto content = readFile(path);
        if (!content) throw SceneError(path.string(), "", "", "no scene of that name");
        file = path.string();
        text = *content;
    }
    // Has to outlive the builder, which keeps a pointer to the materials inside it. The shape of
    // the file is checked right after parsing, before a Builder exists, so errors found there have
    // no objects to undo.
    const Value root = parse(file, text);
    if (!root.isObject()) throw SceneError(file, "", "", "expected an object with \"objects\"");
    for (const auto& m : root.asObject()) {
        if (m.key != "objects" && m.key != "materials" && m.key != "templates" && m.key != "base" &&
            m.key != "changes") {
            throw SceneError(file, "", m.key, "unknown field");
        }
    }
    const Value* baseName = root.find("base");
    if (baseName && !baseName->isString()) throw SceneError(file, "", "base", "expected a name");
    const Value* changes = root.find("changes");
    if (changes && !baseName)
        throw SceneError(file, "", "changes", "changes the objects of a base; this scene has none");
    if (changes && !changes->isArray()) throw SceneError(file, "", "changes", "expected an array");
    const Value* materials = root.find("materials");
    if (materials && !materials->isObject()) {
        throw SceneError(file, "", "materials", "expected an object of named materials");
    }
    if (const Value* local = root.find("templates")) {
        if (!local->isObject())
            throw SceneError(file, "", "templates", "expected an object of templates");
        for (const auto& m : local->asObject()) {
            // A scene's own template carries the scene's file name and materials, so its errors
            // and material names resolve as the scene's do. This is done before building, so the
            // scene's objects can already be made from it.
            impl_->templates[m.key] = TemplateData{file, m.value, materials ? *materials : Value()};
        }
    }
    const Value* objects = root.find("objects");
    if (objects && !objects->isArray()) throw SceneError(file, "", "objects", "expected an array");

    Builder builder(*impl_, file, materials);
    try {
        if (baseName) {
            // The temporary BaseData lives until buildOnBase() returns, which covers the inner
            // builder that points at its materials.
            builder.buildOnBase(impl_->findBase(file, baseName->asString()), objects, changes);
        } else if (objects) {
            for (const auto& o : objects->asArray()) builder.build(o, nullptr, "");
        }
        builder.finish();
    } catch (const SceneError&) {
        // Takes back everything made so far, including objects from template copies and the base,
        // since they all went into the one list.
        impl_->engine.discard(builder.created());
        throw;
    }
}

GameObject& SceneLoader::instantiate(const std::string& templateName, Vec3 position,
                                     Vec3 rotation) {
    const TemplateData* data = impl_->findTemplate(templateName);
    if (!data) {
        throw SceneError("templates/" + templateName + ".json", "", "", "no template of that name");
    }
    // A copy: a scene loaded while this one builds may replace the entry.
    const TemplateData tmpl = *data;
    // The chain starts with the template's own name, so a copy of itself inside it is refused at
    // its first appearance.
    Builder builder(*impl_, tmpl.file, tmpl.materials.isObject() ? &tmpl.materials : nullptr,
                    {templateName});
    // Measured before anything is built, so the new objects, counted through created_, are not
    // counted twice.
    builder.countAlongside(impl_->engine.scene().objects().size());
    try {
        GameObject& root = builder.build(tmpl.object, nullptr, "");
        // Replaces whatever position and rotation the template gives its root, and does so before
        // finish(), so awake() and onEnable() already see the object in its place.
        root.transform().setLocalPosition(position);
        root.transform().setLocalRotation(rotation);
        builder.finish();
        return root;
    } catch (const SceneError&) {
        impl_->engine.discard(builder.created());
        throw;
    }
}

Value SceneLoader::parse(const std::string& file, const std::string& text) {
    // Must come first: both the conversion in toValue() and the freeing of the result recurse once
    // per level.
    checkNesting(file, text);
    try {
        return toValue(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        // Turns the parser's exception into a SceneError, the type the callers catch, with the
        // file named and the object and field left empty.
        throw SceneError(file, "", "", std::string("bad JSON: ") + e.what());
    }
}

}  // namespace engine
