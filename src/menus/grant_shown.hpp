// After energy or money has been granted outside a level's own rules (a
// purchase, a watched video, an advert reward), the player sees it: the menu
// scenes are reloaded so that every label and copy reads the profile again;
// any other scene (the start-up scene, which must load only once, or a level
// being played) keeps running and only its energy and money labels update.
#pragma once

namespace engine {
class Engine;
}

namespace game {

void showGrant(engine::Engine& game);

}  // namespace game
