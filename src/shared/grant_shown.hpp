// After energy or money has been granted outside a level's own rules (a
// purchase, a watched video, an advert reward), the player sees it: a menu
// scene is reloaded so that every label and copy reads the profile again; any
// other scene (the start-up scene, which must load only once, or a level
// being played) keeps running and only the labels showing a stored count
// update.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// A component that shows a count kept in the profile (energy, money).
class ShowsStoredCount {
public:
    virtual ~ShowsStoredCount() = default;
    // Reads the count from the profile again and shows it.
    virtual void showStoredCount() = 0;
};

void showGrant(engine::Engine& game);

}  // namespace game
