/*
 * Refunds an unopened level first, then starts a routine that waits 0.1 seconds and loads the
 * menu, which therefore opens with the energy already restored.
 */
#include "menus/init_manager.hpp"

#include "engine/log.hpp"
#include "engine/scene_manager.hpp"
#include "shared/player_profile.hpp"

namespace game {

void InitManager::start() {
    if (PlayerProfile(profile()).refundUnopenedLevel())
        log().info("a level paid for last time never opened: its energy is given back");
    startRoutine(openMenu());
}

engine::Routine InitManager::openMenu() {
    co_await engine::waitSeconds(kHandOverDelay);
    scenes().load("Menu");
}

}  // namespace game
