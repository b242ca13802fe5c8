// The start-up scene: pays back a career level paid for in the last run that
// never opened, and hands over to the main menu a moment after the game opens. Nothing loads the
// start-up scene again, so the objects that live for the whole run (music, purchases) sit next to
// it.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class InitManager final : public engine::Component {
public:
    static void describe(engine::Fields<InitManager>&) {}

    static constexpr float kHandOverDelay = 0.1f;

    // Pays back an unopened level and starts the hand-over to "Menu".
    void start() override;

private:
    engine::Routine openMenu();
};

}  // namespace game
