/*
 * Builds one JSON snapshot of a running engine and returns it as indented text. dumpState reads
 * the engine through a const reference, section by section, and moves each larger section into the
 * root object once it is filled. Component fields and statics arrive as engine Values, which
 * toJson converts recursively, while clock and vector floats go through shortFloat. The JSON type
 * keeps keys in insertion order, so the order of the assignments is also the order of the text.
 */
#include "engine/state_dump.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/profile_store.hpp"
#include "engine/short_float.hpp"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

Json toJson(const Value& v) {
    if (v.isNull()) return nullptr;
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) {
        // Doubles hold whole numbers exactly up to 2^53, about 9.007e15, so below this bound the
        // cast loses nothing and 3.0 is written as 3. Larger numbers, fractions, infinities and
        // NaN stay doubles.
        if (v.isInteger() && std::abs(v.asNumber()) < 9.0e15) {
            return static_cast<std::int64_t>(v.asNumber());
        }
        return v.asNumber();
    }
    if (v.isString()) return v.asString();
    if (v.isArray()) {
        Json a = Json::array();
        for (const auto& x : v.asArray()) a.push_back(toJson(x));
        return a;
    }
    Json o = Json::object();
    // A key that occurs twice keeps its first place in the output but takes the last value.
    for (const auto& m : v.asObject()) o[m.key] = toJson(m.value);
    return o;
}

Json vec3(Vec3 v) {
    return Json::array({shortFloat(v.x), shortFloat(v.y), shortFloat(v.z)});
}

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    // Ancestors are put in front one at a time: for C under B under A the path grows from "C" to
    // "B/C" to "A/B/C".
    for (const Transform* p = object.transform().parent(); p; p = p->parent()) {
        path = p->gameObject().name() + "/" + path;
    }
    return path;
}
}  // namespace

std::string dumpState(const Engine& engine) {
    Json out = Json::object();
    out["scene"] = {{"name", engine.scenes().activeName()},
                    {"buildIndex", engine.scenes().activeBuildIndex()}};
    const Time& time = engine.time();
    out["frame"] = time.frameCount();
    out["time"] = {{"time", shortFloat(time.time())},
                   {"timeSinceLevelLoad", shortFloat(time.timeSinceLevelLoad())},
                   {"unscaledTime", shortFloat(time.unscaledTime())},
                   {"timeScale", shortFloat(time.timeScale())},
                   {"deltaTime", shortFloat(time.deltaTime())}};

    Json objects = Json::array();
    for (const auto& o : engine.scene().objects()) {
        Json components = Json::array();
        for (const auto& c : o->components()) {
            Json fields = Json::object();
            // A component whose type the registry does not find is still listed, with an empty
            // fields object.
            if (const ComponentType* type = engine.registry().find(c->typeName())) {
                for (const auto& f : type->fields) fields[f.name] = toJson(f.write(c.get()));
            }
            components.push_back({{"type", c->typeName()},
                                  {"enabled", c->enabled()},
                                  {"fields", std::move(fields)}});
        }
        // The list is flat, and path carries the hierarchy. For a child, position is in world
        // space while localScale is relative to its parent.
        objects.push_back({{"id", o->id()},
                           {"name", o->name()},
                           {"path", pathOf(*o)},
                           {"tag", o->tag()},
                           {"active", o->activeSelf()},
                           {"activeInHierarchy", o->activeInHierarchy()},
                           {"position", vec3(o->transform().position())},
                           {"localScale", vec3(o->transform().localScale())},
                           {"components", std::move(components)}});
    }
    out["objects"] = std::move(objects);

    Json statics = Json::object();
    for (const auto& s : engine.registry().statics()) statics[s.name] = toJson(s.read(engine));
    out["statics"] = std::move(statics);

    Json profile = Json::object();
    for (const auto& e : engine.profile().entries()) {
        if (e.isString) {
            profile[e.key] = e.stringValue;
        } else {
            profile[e.key] = e.intValue;
        }
    }
    out["profile"] = std::move(profile);

    Json sounds = Json::array();
    for (const auto& s : engine.audio().played()) {
        sounds.push_back(
            {{"clip", s.clip}, {"object", s.object}, {"oneShot", s.oneShot}, {"frame", s.frame}});
    }
    out["sounds"] = std::move(sounds);

    Json log = Json::array();
    for (const auto& line : engine.log().lines()) {
        log.push_back(
            {{"level", Log::levelName(line.level)}, {"text", line.text}, {"frame", line.frame}});
    }
    out["log"] = std::move(log);
    // Invalid UTF-8 in a name or log line must not make the dump itself fail.
    return out.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
