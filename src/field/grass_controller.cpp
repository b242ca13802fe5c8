/*
 * Drives one sprite renderer in two phases: a routine picks sheet cells by elapsed time, then the
 * per-frame update picks one by remaining health. Both measure from the time taken in start(), and
 * the update sets only the texture offset, relying on the cell scale the routine left.
 */
#include "field/grass_controller.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"

namespace game {

void GrassController::awake() {
    materialOffset = {engine::Vec2{0, 0.75f}, engine::Vec2{0.75f, 0.75f}, engine::Vec2{0.75f, 0.5f},
                      engine::Vec2{0.75f, 0.25f}, engine::Vec2{0.75f, 0}};
}

void GrassController::start() {
    startTime = time().timeSinceLevelLoad();
    startRoutine(animate());
}

engine::Routine GrassController::animate() {
    constexpr int last = tileX * tileY - 1;
    while (index < last) {
        const float elapsed =
            (time().timeSinceLevelLoad() - startTime) * static_cast<float>(animSpeed);
        // Derived from elapsed time, so the pace does not follow the frame rate: 0.4 seconds gives
        // 6.4, cell 6.
        index = static_cast<int>(std::fmod(elapsed, static_cast<float>(tileX * tileY)));
        size = {1.0f / tileX, 1.0f / tileY};
        uIndex = index % tileX;
        vIndex = index / tileX;
        // Texture v grows upward, so rows count down from 1: cell 6 is column 2, row 1, offset
        // (0.5, 0.5).
        offset = {size.x * static_cast<float>(uIndex),
                  1 - size.y - size.y * static_cast<float>(vIndex)};
        if (auto* renderer = getComponent<engine::SpriteRenderer>()) {
            renderer->material.textureOffset = offset;
            renderer->material.textureScale = size;
        }
        if (index == last) co_return;
        co_await engine::nextFrame();
    }
}

void GrassController::update() {
    // The growing sheet has the first second to itself.
    if (time().timeSinceLevelLoad() > startTime + 1) {
        // Stays -1 for negative health, which keeps the array lookup in range. With meals of 40,
        // health 100, 60 and 20 show stages 4, 3 and 1.
        int stage = -1;
        // Richer grass (a deeper well's) shows full until it is down to a plain patch.
        if (health >= 80) {
            stage = 4;
        } else if (health >= 60 && health < 80) {
            stage = 3;
        } else if (health >= 40 && health < 60) {
            stage = 2;
        } else if (health >= 20 && health < 40) {
            stage = 1;
        } else if (health >= 0 && health < 20) {
            stage = 0;
        }
        auto* renderer = getComponent<engine::SpriteRenderer>();
        if (stage >= 0 && renderer) {
            renderer->material.textureOffset = materialOffset[static_cast<std::size_t>(stage)];
        }
    }
    // Outside the one-second gate, so a patch eaten down while still growing goes too.
    if (health <= 0) destroy(gameObject());
}

}  // namespace game
