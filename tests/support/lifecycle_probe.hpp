// A test component that writes every hook the engine calls into the engine's
// log as "probe <label> <event>", so a test can read the order of events back.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/component_registry.hpp"
#include "engine/fields.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "support/test_game.hpp"

class LifecycleProbe : public engine::Component {
public:
    static void describe(engine::Fields<LifecycleProbe>& f) {
        f.field("label", &LifecycleProbe::label)
            .field("other", &LifecycleProbe::other)
            .field("value", &LifecycleProbe::value)
            .field("logUpdates", &LifecycleProbe::logUpdates);
    }
    std::string label = "?";
    engine::ObjectRef other;
    int value = 0;
    bool logUpdates = true;
    int updates = 0;

    void awake() override {
        note("awake other=" + std::string(other ? other->name() : "none") +
             " value=" + std::to_string(value));
    }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        if (logUpdates) note("update");
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onSceneLoaded() override { note("sceneLoaded"); }
    void onTriggerEnter(engine::GameObject& o) override { note("trigger " + o.name()); }
    void onMouseUpAsButton() override { note("mouseUp"); }

protected:
    void note(const std::string& event) { log().info("probe " + label + " " + event); }
};

// Same hooks, registered under other names with their own execution orders.
template <int Order>
class OrderedProbe final : public LifecycleProbe {
public:
    static void describe(engine::Fields<OrderedProbe>& f) {
        // The fields live in the base class: name the value type so the member converts.
        f.template field<std::string>("label", &OrderedProbe::label)
            .template field<bool>("logUpdates", &OrderedProbe::logUpdates);
    }
};

inline void registerProbes(engine::ComponentRegistry& r) {
    r.add<LifecycleProbe>("Probe");
    r.add<OrderedProbe<-10>>("EarlyProbe", -10);
    r.add<OrderedProbe<10>>("LateProbe", 10);
}

// The probe lines written so far, without the "probe " prefix.
inline std::vector<std::string> probeEvents(TestGame& game) {
    std::vector<std::string> out;
    for (const auto& line : game.engine().log().lines()) {
        if (line.text.rfind("probe ", 0) == 0) out.push_back(line.text.substr(6));
    }
    return out;
}

// Only the events of one kind ("start", "update", ...), in order, as "label event".
inline std::vector<std::string> probeEvents(TestGame& game, const std::string& kind) {
    std::vector<std::string> out;
    for (auto& e : probeEvents(game)) {
        auto space = e.find(' ');
        if (space != std::string::npos && e.compare(space + 1, kind.size(), kind) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

// A camera at the origin looking along +z, as every test scene needs for rays.
inline constexpr const char* kTestCamera =
    R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 5}]})";
