// Builds objects from scene and template files (JSON in the asset folder, or
// in-memory texts registered by tests). Any bad data throws SceneError naming
// the file, the object and the field.
//
// Scene file assets/scenes/<Name>.json:
//   { "materials": { "<name>": {"texture": "chicken_walk", "offset": [0, 0],
//                               "scale": [0.3333, 0.3333], "color": [1, 1, 1, 1]} },
//     "templates": { "<Name>": <object> },          (optional, file-local)
//     "objects": [ <object>, ... ] }
// Template file assets/templates/<Name>.json: { "materials": {...}, "object": <object> }
// Object: { "name": "Chicken", "tag": "Chicken", "active": true,
//           "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [sx, sy, sz],
//           "survivesLoad": false,
//           "components": [ {"type": "SpriteRenderer", "enabled": true, "<field>": value, ...} ],
//           "children": [ <object>, ... ] }
// or a copy of a template with some of it changed:
//         { "template": "Chicken", "name": "Chicken-2", "position": [...],
//           "components": [ {"type": "PetManager", "<field>": value} ],  (changes the template's)
//           "children": [ <change of a child of that name, or a new child> ] }
// References {"ref": "Parent/Child"} are paths of names from a root of the same
// file (a template's references stay inside the copy); a single name that is
// unique in the file works too. Scene and template names are plain names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/value.hpp"

namespace engine {

class Engine;
class GameObject;

class SceneLoader {
public:
    // Deepest nesting of arrays and objects in a file, and of objects in
    // "children"; deeper files are refused (see docs/scene-format.md).
    static constexpr int kMaxNesting = 64;
    static constexpr int kMaxObjectDepth = 16;
    // Most objects one load may build: templates copied within templates
    // multiply, and a short file must not build millions.
    static constexpr std::size_t kMaxObjects = 100'000;

    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    // In-memory files, used before the asset folder (tests, tools).
    void addSceneText(const std::string& name, const std::string& json);
    void addTemplateText(const std::string& name, const std::string& json);
    bool hasScene(const std::string& name) const;
    bool hasTemplate(const std::string& name) const;

    // Creates every object of the scene, then calls awake() on every component.
    void loadScene(const std::string& name);
    // Copies a template; awake() runs before this returns.
    GameObject& instantiate(const std::string& templateName, Vec3 position, Vec3 rotation);

    // Builds (scene loads and template copies) begun so far: the awake()
    // calls of one build, with nothing else running between them, see the
    // same number, so what one of them found out can serve the next.
    std::uint64_t builds() const;

    // Parses a JSON text into a Value; throws SceneError naming `file` on bad JSON.
    static Value parse(const std::string& file, const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
