/*
 * Picks how a grant becomes visible from the kind of scene that is active. A scene that is neither
 * the start-up scene nor tagged with a level controller is reloaded; otherwise the components that
 * can show a stored count are found by cast and refreshed in place.
 */
#include "shared/grant_shown.hpp"

#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace game {

void showGrant(engine::Engine& game) {
    // Build index 0 is the start-up scene; a level has its controller.
    const bool startUp = game.scenes().activeBuildIndex() == 0;
    if (!startUp && !game.scene().findWithTag("GameController")) {
        game.scenes().reloadActive();
        return;
    }
    for (const auto& object : game.scene().objects()) {
        if (object->isDestroyed()) continue;
        for (const auto& component : object->components()) {
            if (auto* shows = dynamic_cast<ShowsStoredCount*>(component.get()))
                shows->showStoredCount();
        }
    }
}

}  // namespace game
