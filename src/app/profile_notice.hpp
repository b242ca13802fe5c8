// Tells the player on screen when progress is not being saved: a banner with
// the profile's path and the reason, kept across scene loads. The log alone
// is not enough, since a player never reads it.
#pragma once

#include <string>

#include "engine/refs.hpp"

namespace engine {
class Engine;
}

namespace app {

class ProfileNotice {
public:
    // After every frame (and once the first scene is up): shows the banner as
    // soon as the profile reports that writes are not kept.
    void update(engine::Engine& engine);

    static constexpr const char* kObjectName = "ProfileWarning";

private:
    engine::ObjectRef banner_;
};

}  // namespace app
