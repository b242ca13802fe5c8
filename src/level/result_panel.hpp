// The level's result panel, for the level controller: built once when the
// level is won or lost, and on a win it pays both prizes into the profile and
// advances the career past this level.
#pragma once

namespace game {

class GameController;

class ResultPanel {
public:
    explicit ResultPanel(GameController& level) : c_(level) {}

    // Shows the panel; a second call does nothing.
    void open();

private:
    GameController& c_;
};

}  // namespace game
