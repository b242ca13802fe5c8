// Flip-book animation from a sprite sheet: every frame the object's own
// material shows one cell, row by row from the top left. kill() plays the
// sheet once more and then removes the object (a death); reset() restarts it.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class AtlasTextureAnimator final : public engine::Component {
public:
    static void describe(engine::Fields<AtlasTextureAnimator>& f) {
        f.field("stopAnimation", &AtlasTextureAnimator::stopAnimation)
            .field("tileX", &AtlasTextureAnimator::tileX, engine::atLeastOne)
            .field("tileY", &AtlasTextureAnimator::tileY, engine::atLeastOne)
            .field("animSpeed", &AtlasTextureAnimator::animSpeed)
            .field("index", &AtlasTextureAnimator::index)
            .field("startTime", &AtlasTextureAnimator::startTime)
            .field("killFlag", &AtlasTextureAnimator::killFlag);
    }

    static constexpr int kMaxCells = 4096;

    // Shows the bottom-left cell every frame instead of animating.
    bool stopAnimation = false;
    int tileX = 3;
    int tileY = 3;
    int animSpeed = 16;  // cells per second

    int index = 0;
    engine::Vec2 size{1, 1};
    int uIndex = 0, vIndex = 0;
    engine::Vec2 offset{0, 0};
    float startTime = 0;
    bool killFlag = false;

    void awake() override;
    void update() override;

    // Restarts the sheet and removes the object in the first frame that shows
    // the last cell.
    void kill();
    // Restarts the sheet from cell 0.
    void reset();

private:
    bool held() const;
};

}  // namespace game
