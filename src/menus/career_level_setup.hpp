// One level marker on the career map: shows its number, pulses when it is the
// next level to play, and is open (tappable) up to that level and locked
// beyond it (a locked marker shows its padlock, its number small beneath it,
// and still answers a tap: the map says what opens it). A marker whose level
// scene is missing stays locked. A won level shows the most stars it was won
// with, from the profile.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/sprite_renderer.hpp"

namespace game {

class CareerLevelSetup final : public engine::Component {
public:
    static void describe(engine::Fields<CareerLevelSetup>& f) {
        f.field("label", &CareerLevelSetup::label)
            .field("levelID", &CareerLevelSetup::levelID)
            .field("statusMat", &CareerLevelSetup::statusMat)
            .field("stars", &CareerLevelSetup::stars)
            .field("starOn", &CareerLevelSetup::starOn)
            .field("starOff", &CareerLevelSetup::starOff)
            .field("lockedNumberAt", &CareerLevelSetup::lockedNumberAt)
            .field("lockedNumberSize", &CareerLevelSetup::lockedNumberSize);
    }

    engine::ObjectRef label;                  // carries the text label with the number
    int levelID = 1;                          // 1 for the first level; names its scene
    std::vector<engine::Material> statusMat;  // 0: locked, 1: open
    // Under a won level: lit for the stars it was won with, the rest dim;
    // hidden until the level is won.
    std::vector<engine::ComponentRef<engine::SpriteRenderer>> stars;
    engine::Material starOn, starOff;
    // Where the number goes on a locked marker (off the padlock) and its size.
    engine::Vec3 lockedNumberAt{0, -0.5f, -0.05f};
    float lockedNumberSize = 0.26f;

    // Checks the marker's scene data.
    void awake() override;
    // Number, pulse, open or locked, from the map's userLevelAdvance (CareerMapState);
    // a level whose scene is missing is logged and stays locked.
    void start() override;

    // Open and backed by a level scene: a tap may start it.
    bool isOpen() const { return open_; }
    bool sceneExists() const { return sceneExists_; }

private:
    bool sceneExists_ = false;
    bool open_ = false;
};

}  // namespace game
