/*
 * Waits a tenth of a second in a routine, then loads the main menu.
 */
#include "menus/init_manager.hpp"

#include "engine/scene_manager.hpp"

namespace game {

void InitManager::start() {
    startRoutine(openMenu());
}

engine::Routine InitManager::openMenu() {
    co_await engine::waitSeconds(kHandOverDelay);
    scenes().load("Menu");
}

}  // namespace game
