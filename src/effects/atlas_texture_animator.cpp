/*
 * The cell to show is worked out anew each frame from the level time since startTime, not stepped
 * from the last one, so kill() and reset() restart the sheet just by moving startTime.
 */
#include "effects/atlas_texture_animator.hpp"

#include <cmath>
#include <string>

#include "effects/first_cell_hold.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void AtlasTextureAnimator::awake() {
    // A sheet without cells would divide by zero every frame.
    if (tileX < 1) sceneFault(*this, "tileX", "a sprite sheet needs at least one column");
    // Must come before the cell limit, which divides by tileY. Dividing there, rather than
    // multiplying, keeps huge values from overflowing an int.
    if (tileY < 1) sceneFault(*this, "tileY", "a sprite sheet needs at least one row");
    // Every frame counts the cells as tileX * tileY.
    if (tileX > kMaxCells / tileY) {
        sceneFault(*this, "tileY",
                   "a sprite sheet has at most " + std::to_string(kMaxCells) + " cells, got " +
                       std::to_string(tileX) + " x " + std::to_string(tileY));
    }
    // Overwrites whatever the scene gave for these three described fields.
    index = 0;
    startTime = time().timeSinceLevelLoad();
    killFlag = false;
}

void AtlasTextureAnimator::kill() {
    startTime = time().timeSinceLevelLoad();
    killFlag = true;
}

void AtlasTextureAnimator::reset() {
    startTime = time().timeSinceLevelLoad();
}

bool AtlasTextureAnimator::held() const {
    if (!gameObject().compareTag("Bear")) return false;
    const auto* hold = gameObject().getComponent<FirstCellHold>();
    return hold && hold->holdsFirstCell();
}

void AtlasTextureAnimator::update() {
    const int cells = tileX * tileY;
    if (held()) {
        index = 0;
    } else {
        const float elapsed =
            (time().timeSinceLevelLoad() - startTime) * static_cast<float>(animSpeed);
        // With 3 x 3 cells at 16 a second, one second gives 16 mod 9 = 7: column 1, row 2. Rows
        // count from the top but offsets from the bottom, so that row's y offset is 0.
        index = static_cast<int>(std::fmod(elapsed, static_cast<float>(cells)));
    }
    size = {1.0f / static_cast<float>(tileX), 1.0f / static_cast<float>(tileY)};
    uIndex = index % tileX;
    vIndex = index / tileX;
    offset = {size.x * static_cast<float>(uIndex),
              1 - size.y - size.y * static_cast<float>(vIndex)};

    if (auto* renderer = getComponent<engine::SpriteRenderer>()) {
        renderer->material.textureOffset = stopAnimation ? engine::Vec2{0, 0} : offset;
        renderer->material.textureScale = size;
    }

    // While held() keeps index at 0, a sheet of several cells never gets here, so a killed bear
    // stays until it is let go.
    if (index == cells - 1 && killFlag) {
        log().info(gameObject().name() + " has died.");
        destroy(gameObject());
    }
}

}  // namespace game
