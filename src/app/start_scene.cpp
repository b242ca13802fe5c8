#include "app/start_scene.hpp"

#include <iostream>
#include <string>

#include "engine/asset_name.hpp"
#include "engine/engine.hpp"
#include "shared/language_setting.hpp"
#include "shared/sound_settings.hpp"

namespace app {

bool loadStartScene(const AppOptions& options, engine::Engine& engine) {
    engine.loadBuildList();
    // The player's settings hold from the first frame, whatever scene opens.
    game::LanguageSetting::applyAtStart(engine);
    game::SoundSettings::apply(engine.profile(), engine.audio());
    std::string first;
    if (options.scene) {
        // Outside the build list only a scene of the asset folder opens, by its name.
        if (!engine::isPlainName(*options.scene)) {
            std::cerr << "farmstead: --scene takes a scene name, not a path: \"" << *options.scene
                      << "\"\n";
            return false;
        }
        first = *options.scene;
    } else if (!engine.scenes().buildList().empty()) {
        first = engine.scenes().buildList().front();
    } else {
        std::cerr << "farmstead: the build list names no scene; use --scene NAME\n";
        return false;
    }
    engine.loadSceneNow(first);
    return true;
}

}  // namespace app
