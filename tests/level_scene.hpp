// A small in-memory level scene for the level tests: a camera, the level
// controller with its HUD labels, four mission slots of each set and nine
// mission pictures, the result panel with its labels and three buttons, and
// the storehouse with 40 slots, a fill bar and a hint arrow.
#pragma once

#include <string>

namespace level_test {

inline std::string refTo(const std::string& path) {
    return R"({"ref": ")" + path + R"("})";
}

inline std::string namedLabel(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TextLabel"}]})";
}

inline std::string namedSprite(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", )" + extra +
           R"("components": [{"type": "SpriteRenderer"}]})";
}

inline std::string button(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, -3, -0.2], "components": [{"type": "SpriteRenderer"},
             {"type": "BoxCollider", "size": [1, 1, 0.2]}]})";
}

// `missions` is a JSON array of {"missionType", "requiredAmount"}; `fields`
// adds members to the controller, each followed by a comma.
inline std::string controller(const std::string& missions, const std::string& fields) {
    std::string children, lists[5];
    const char* listNames[5] = {"availableMissionObjects", "missionCurrentAmountsText",
                                "missionTargetAmountsText", "availableMissionObjectsAtStart",
                                "missionTargetAmountsTextAtStart"};
    auto add = [&](const std::string& o) { children += (children.empty() ? "" : ",\n") + o; };
    for (int i = 0; i < 4; ++i) {
        const std::string k = std::to_string(i);
        const std::string names[5] = {"Slot" + k, "Current" + k, "Target" + k, "StartSlot" + k,
                                      "StartTarget" + k};
        for (int l = 0; l < 5; ++l) {
            add(l == 0 || l == 3 ? namedSprite(names[l]) : namedLabel(names[l]));
            lists[l] += (i ? ", " : "") + refTo("GameController/" + names[l]);
        }
    }
    const char* labels[] = {"moneyText",
                            "gameTimer",
                            "missionGoldTime",
                            "missionFailTime",
                            "missionGoldTimeAtStart",
                            "missionFailTimeAtStart"};
    std::string labelFields;
    for (const char* l : labels) {
        add(namedLabel(l));
        labelFields +=
            std::string("\"") + l + "\": " + refTo(std::string("GameController/") + l) + ",\n";
    }
    const char* panelLabels[] = {"levelName",  "yourTime",        "goldTime",
                                 "levelPrize", "levelExtraPrize", "totalMoney"};
    std::string panel = namedSprite("Status");
    std::string panelFields;
    for (const char* l : panelLabels) {
        panel += ",\n" + namedLabel(l);
        panelFields +=
            std::string("\"") + l + "\": " + refTo(std::string("FinishPlane/") + l) + ",\n";
    }
    panel += ",\n" + button("MenuBtn", -2) + ",\n" + button("RestartBtn", 0) + ",\n" +
             button("NextLevelBtn", 2);

    std::string listFields;
    for (int l = 0; l < 5; ++l) {
        listFields += std::string("\"") + listNames[l] + "\": [" + lists[l] + "],\n";
    }
    return R"({"name": "GameController", "tag": "GameController",
      "components": [{"type": "AudioSource"}, {"type": "GameController",
        "missions": )" +
           missions + ",\n" + fields + labelFields + listFields + R"(
        "levelWonSfx": "sfx_level_won",
        "finishPlane": {"ref": "FinishPlane"}}],
      "children": [)" +
           children + R"(]},
    {"name": "FinishPlane", "position": [0, 0, -5],
     "components": [{"type": "ResultPanel", )" +
           panelFields + R"("levelStatus": {"ref": "FinishPlane/Status"},
       "statusImages": ["status_won", "status_lost"]}],
     "children": [)" +
           panel + "]}";
}

// The storehouse with 40 slots (or `slotCount`), a fill bar 4 units long and
// the hint arrow; its slots show the products table's pictures.
inline std::string storehouse(int slotCount = 40) {
    std::string slots, refs;
    for (int i = 0; i < slotCount; ++i) {
        const std::string n = "Slot" + std::to_string(i);
        slots += (i ? ",\n" : "") + namedSprite(n);
        refs += std::string(i ? ", " : "") + refTo("Hunger/" + n);
    }
    return R"({"name": "Hunger", "tag": "Hunger", "position": [6, 0, 0],
      "components": [{"type": "HungerController", "hungerProgressBar": {"ref": "Hunger/Bar"},
        "hungerItemDummies": [)" +
           refs + R"(]}],
      "children": [)" +
           slots + R"(,
        {"name": "Bar", "scale": [0.3, 4, 1], "components": [{"type": "SpriteRenderer"}]},
        {"name": "Arrow", "tag": "HungerArrow",
         "components": [{"type": "SpriteRenderer", "visible": false}]}]})";
}

inline std::string camera() {
    return R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -20],
               "components": [{"type": "Camera", "orthographicSize": 5}]})";
}

// A whole level: camera, controller, result panel and storehouse, plus any
// further objects (each a JSON object, comma-separated).
inline std::string levelScene(const std::string& missions = "[]", const std::string& fields = "",
                              const std::string& extraObjects = "") {
    return "{\"objects\": [\n" + camera() + ",\n" + controller(missions, fields) + ",\n" +
           storehouse() + (extraObjects.empty() ? "" : ",\n" + extraObjects) + "\n]}";
}

inline std::string mission(const std::string& type, int amount) {
    return R"({"missionType": ")" + type + R"(", "requiredAmount": )" + std::to_string(amount) +
           "}";
}

}  // namespace level_test
