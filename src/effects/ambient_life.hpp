// A little life over the farm that costs next to nothing: a few cloud shadows
// drift across the field, flowers in the margins sway in the breeze and now
// and then a bird flies over. A handful of sprites; it reads no game state and
// touches nothing else.
#pragma once

#include <vector>

#include "effects/look_dice.hpp"
#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "engine/refs.hpp"

namespace game {

class AmbientLife final : public engine::Component {
public:
    static void describe(engine::Fields<AmbientLife>& f) {
        f.field("cloudTexture", &AmbientLife::cloudTexture)
            .field("clouds", &AmbientLife::clouds)
            .field("cloudSpeed", &AmbientLife::cloudSpeed)
            .field("birdTexture", &AmbientLife::birdTexture)
            .field("birdEvery", &AmbientLife::birdEvery)
            .field("flowers", &AmbientLife::flowers)
            .field("cloudDepth", &AmbientLife::cloudDepth)
            .field("birdDepth", &AmbientLife::birdDepth);
    }

    std::string cloudTexture = "cloud_shadow";
    int clouds = 2;
    float cloudSpeed = 0.22f;  // world units a second
    std::string birdTexture = "bird";
    engine::Vec2 birdEvery{14, 26};  // seconds between birds, at least and at most
    // Where swaying flowers stand (world x, y of the stem's foot), clear of the
    // paddock, the buildings and the HUD.
    std::vector<engine::Vec2> flowers{{-4.7f, 2.5f}, {4.0f, 2.55f}, {3.4f, -3.7f}};
    float cloudDepth = -0.07f;  // on the ground and the grass, under the animals
    float birdDepth = -0.9f;    // over the field, under the HUD

    void start() override;
    void update() override;

private:
    engine::GameObject& makeSprite(const std::string& texture, engine::Vec3 at, engine::Vec3 scale);
    float halfWidth() const;
    void launchBird();

    LookDice dice_{7};
    std::vector<engine::ObjectRef> clouds_;
    std::vector<engine::ObjectRef> flowers_;  // the stems' feet, which sway
    engine::ObjectRef bird_;
    engine::Vec3 birdFrom_, birdTo_;
    float birdTime_ = 0, birdLength_ = 0, nextBird_ = 0, flap_ = 0, swayClock_ = 0;
};

}  // namespace game
