// The pause page. For now only its class-wide flag: set while the pause page
// covers the level, so the field ignores presses (planting reads it).
#pragma once

namespace game {

class PauseManager {
public:
    static inline bool isPaused = false;
};

}  // namespace game
