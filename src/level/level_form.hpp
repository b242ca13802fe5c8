// The two forms of a level scene. On disk a level is short: its shared
// objects are copies of templates in assets/templates/ with only what differs
// written out (docs/scene-format.md, "Copies of templates"). The level writer
// builds levels in the long form, every object written out in full as the
// game builds it, and shortens them on the level base; shortening what
// expanding gave returns the same file.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level/level_json.hpp"

namespace game {

class LevelForm {
public:
    // `templateDir` holds the templates by name (assets/templates).
    explicit LevelForm(std::string templateDir);

    // A template file as read; a missing or broken one throws LevelWriteError.
    const LevelJson& templateFile(const std::string& name) const;

    // The long form of one object; the materials its templates name join `materials`.
    LevelJson expandObject(const LevelJson& object, LevelJson& materials) const;

    // `change` (an object's override: fields, components by type and order,
    // children by name, added children) made to the long object `base`.
    void applyChanges(LevelJson& base, const LevelJson& change, LevelJson& materials) const;

    // The long form of a scene base: its objects before the scene's own and after them.
    std::pair<std::vector<LevelJson>, std::vector<LevelJson>> expandBase(
        const std::string& name, LevelJson& materials) const;

    // The long form of a scene: on a base, the base's objects written out
    // around the scene's own, the scene's changes made to them.
    LevelJson expand(const LevelJson& scene) const;

    // The short form of a long scene made on the base `base`: the changes of
    // the base's objects, and `own`, the scene's own objects as template copies.
    LevelJson shortenOnBase(const LevelJson& scene, const std::string& base,
                            const LevelJson& own) const;

private:
    LevelJson changes(const LevelJson& model, const LevelJson& object, const LevelJson& materials,
                      const std::string& where) const;

    std::string templateDir_;
    mutable std::map<std::string, LevelJson> templates_;  // read once each
};

}  // namespace game
