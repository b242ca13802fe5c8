// Small in-memory field scenes for the farm tests: a camera, the storehouse,
// a level controller with the least HUD it accepts, the well and the planting
// input. Each helper returns one scene object as JSON text; farmScene() joins
// them into a scene file.
#pragma once

#include <initializer_list>
#include <string>

namespace farm_test {

// Puts a comma before a part only once something has been written, and skips empty parts, so a
// scene can pass "" for an object it leaves out. For example, {"", "a", "b"} gives a and b with
// one comma between them. With no parts left the result is empty.
inline std::string join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += ",\n";
        out += p;
    }
    return out;
}

// Each part must be complete JSON already, since nothing here checks it. A part may also hold
// several objects joined by commas, as plantingInput() returns. With no objects the array is empty
// but still valid.
inline std::string farmScene(std::initializer_list<std::string> objects) {
    return "{\"objects\": [\n" + join(objects) + "\n]}";
}

inline std::string camera() {
    return R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -20],
               "components": [{"type": "Camera", "orthographicSize": 5}]})";
}

// The name goes in unescaped, so a quote or backslash in it would break the JSON. The same holds
// for sprite().
inline std::string label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TextLabel"}]})";
}

inline std::string sprite(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "SpriteRenderer"}]})";
}

// The storehouse at (x, y) with its 40 slots, fill bar and hint arrow.
inline std::string storehouse(float x = 6, float y = 0) {
    // Both lists grow in the same loop so that reference i points at child "Slot" i.
    std::string slots, slotRefs;
    for (int i = 0; i < 40; ++i) {
        const std::string n = "Slot" + std::to_string(i);
        slots += (i ? ",\n" : "") + sprite(n);
        // The std::string wrapper is needed because two string literals cannot be added; the line
        // above gets by without it since sprite() returns a string.
        slotRefs += std::string(i ? ", " : "") + R"({"ref": "Hunger/)" + n + R"("})";
    }
    // std::to_string writes a float with six decimals, so 6 becomes 6.000000, still a valid JSON
    // number. The refs spell out the root name "Hunger", so renaming the object means changing
    // them too. The comma after the slots relies on there being at least one.
    return R"({"name": "Hunger", "tag": "Hunger", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, 0],
      "components": [{"type": "HungerController",
        "hungerProgressBar": {"ref": "Hunger/Bar"},
        "hungerItemDummies": [)" +
           slotRefs + R"(]}],
      "children": [)" +
           slots + R"(,
        {"name": "Bar", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Arrow", "tag": "HungerArrow", "components": [{"type": "SpriteRenderer"}]}]})";
}

// The level controller with the HUD it needs and no missions, on the tag
// "GameController". `fields` adds or overrides members, e.g. "\"startingMoney\": 25,".
inline std::string gameController(const std::string& fields = "") {
    // `fields` is pasted straight in front of the label fields, so unless empty it must end with a
    // comma.
    std::string children, slots, current, target, startSlots, startTarget;
    auto add = [&](const std::string& obj) { children += (children.empty() ? "" : ",\n") + obj; };
    auto ref = [](const std::string& n) { return R"({"ref": "GameController/)" + n + R"("})"; };
    // Each pass adds five children and one entry to each of five reference lists, so index i means
    // the same mission row in all of them.
    for (int i = 0; i < 4; ++i) {
        const std::string k = std::to_string(i);
        add(sprite("Slot" + k));
        add(sprite("StartSlot" + k));
        add(label("Current" + k));
        add(label("Target" + k));
        add(label("StartTarget" + k));
        const std::string sep = i ? ", " : "";
        slots += sep + ref("Slot" + k);
        startSlots += sep + ref("StartSlot" + k);
        current += sep + ref("Current" + k);
        target += sep + ref("Target" + k);
        startTarget += sep + ref("StartTarget" + k);
    }
    // Each name serves as child object, field key and last step of the ref path, as in
    // "moneyText": {"ref": "GameController/moneyText"}. The trailing comma is fine because more
    // fields always follow.
    const char* labels[] = {"moneyText",
                            "gameTimer",
                            "missionGoldTime",
                            "missionFailTime",
                            "missionGoldTimeAtStart",
                            "missionFailTimeAtStart"};
    std::string labelFields;
    for (const char* l : labels) {
        add(label(l));
        labelFields += std::string("\"") + l + "\": " + ref(l) + ",\n";
    }
    // These labels belong to the ResultPanel's fields but are children of GameController, not of
    // FinishPlane, which is why ref() fits them too.
    const char* panelLabels[] = {"levelName",  "yourTime",        "goldTime",
                                 "levelPrize", "levelExtraPrize", "totalMoney"};
    std::string panelFields;
    for (const char* l : panelLabels) {
        add(label(l));
        panelFields += std::string("\"") + l + "\": " + ref(l) + ",\n";
    }
    // Status is the one label or sprite nested below FinishPlane, so its longer path is written
    // out by hand instead of through ref().
    add(R"({"name": "FinishPlane", "components": [{"type": "ResultPanel", )" + panelFields +
        R"("levelStatus": {"ref": "GameController/FinishPlane/Status"},
          "statusImages": ["status_won", "status_lost"]}],
        "children": [)" +
        sprite("Status") + "]}");
    // Comes last because `children` must already hold every object the refs name, FinishPlane
    // included.
    return R"({"name": "GameController", "tag": "GameController",
      "components": [{"type": "AudioSource"}, {"type": "GameController", )" +
           fields + labelFields + R"("availableMissionObjects": [)" + slots + R"(],
        "availableMissionObjectsAtStart": [)" +
           startSlots + R"(],
        "missionCurrentAmountsText": [)" +
           current + R"(],
        "missionTargetAmountsText": [)" +
           target + R"(],
        "missionTargetAmountsTextAtStart": [)" +
           startTarget + R"(],
        "finishPlane": {"ref": "GameController/FinishPlane"}}],
      "children": [)" +
           children + "]}";
}

// The well at (x, y), a 1 x 1 collider tagged "Well", with bar and price label.
inline std::string well(float x = -6, float y = 2) {
    // The price label sits inside PriceHolder, so its ref has three steps while the bar's has two.
    return R"({"name": "Well", "tag": "Well", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, 0],
      "components": [
        {"type": "SpriteRenderer", "material": {"texture": "well"}},
        {"type": "BoxCollider", "size": [1, 1, 0.2]},
        {"type": "AudioSource"},
        {"type": "SizeAnimator"},
        {"type": "WellController", "waterPriceText": {"ref": "Well/PriceHolder/Price"},
         "waterPriceHolder": {"ref": "Well/PriceHolder"}, "wellProgressBar": {"ref": "Well/Bar"},
         "refillSfx": "sfx_refill", "notPossibleSfx": "sfx_not_possible"}],
      "children": [
        {"name": "Bar", "position": [0.7, 0, 0], "scale": [0.15, 0.8, 1],
         "components": [{"type": "SpriteRenderer"}]},
        {"name": "PriceHolder", "children": [{"name": "Price", "components": [{"type": "TextLabel"}]}]}]})";
}

// Returns two root objects in one string, so the arrow that PlayerInputManager refers to is always
// in the scene with it. Being a root, RedArrow is referenced without a parent path, and it starts
// inactive.
inline std::string plantingInput() {
    return join({R"({"name": "PlantingInput",
      "components": [{"type": "AudioSource"},
        {"type": "PlayerInputManager", "grass": "Grass", "grassPlantSfx": "sfx_plant",
         "emptySfx": "sfx_empty", "redArrow": {"ref": "RedArrow"}}]})",
                 R"({"name": "RedArrow", "active": false,
      "components": [{"type": "SpriteRenderer", "material": {"texture": "arrow_red"}}]})"});
}

}  // namespace farm_test
