#include "app/start_scene.hpp"

#include <iostream>
#include <string>

#include "engine/engine.hpp"

namespace app {

bool loadStartScene(const AppOptions& options, engine::Engine& engine) {
    engine.loadBuildList();
    std::string first;
    if (options.scene) {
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
