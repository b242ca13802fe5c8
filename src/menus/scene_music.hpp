// The tune a scene plays in place of its group's loop: each region of the
// career has its own variation of the game music, carried by its levels'
// backdrop. The music player looks for one whenever a scene has loaded.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class SceneMusic final : public engine::Component {
public:
    static void describe(engine::Fields<SceneMusic>& f) { f.field("music", &SceneMusic::music); }

    engine::ClipRef music;  // none: the group's loop plays
};

}  // namespace game
