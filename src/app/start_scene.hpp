// Picks and loads the scene a run opens on: --scene when given, else the first
// of the build list, after applying the player's language and sound settings.
// Shared by the window loop, the browser and the headless run.
#pragma once

#include "app/app_options.hpp"

namespace engine {
class Engine;
}

namespace app {

// Reads the build list and loads the opening scene at once. False, with a
// message on stderr, when there is nothing to open; a bad scene throws
// engine::SceneError.
bool loadStartScene(const AppOptions& options, engine::Engine& engine);

}  // namespace app
