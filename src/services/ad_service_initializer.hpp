// Starts the video advert service once per run with the game's id for it. It
// lives for the whole run, so it belongs in a scene that loads only once (the
// start-up scene); a second copy finds the service started and only logs.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class AdServiceInitializer final : public engine::Component {
public:
    static void describe(engine::Fields<AdServiceInitializer>& f) {
        f.field("androidGameId", &AdServiceInitializer::androidGameId)
            .field("iosGameId", &AdServiceInitializer::iosGameId)
            .field("enableTestMode", &AdServiceInitializer::enableTestMode);
    }

    std::string androidGameId = "4917531";
    std::string iosGameId = "4917531";  // kept with the settings; Android reads the other
    bool enableTestMode = true;

    void awake() override;  // survives scene loads
    void start() override;  // initialises the service unless it cannot or already is
};

}  // namespace game
