/*
 * Brings one bear onto the field as a routine spread over many frames: a growing shadow, the bear
 * itself, a short grace and then a rest. Two flags steer it: canCreateBear, a permit used up at
 * the start and given back after the rest, and isBearInTheScene in the level state, which is set
 * here but not cleared here.
 */
#include "level/bear_arrival.hpp"

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "level/game_controller.hpp"
#include "shared/arrival_grace.hpp"

namespace game {

engine::Routine BearArrival::arrive(int override) {
    GameController& c = c_;
    if (!c.bear || !c.shadow) {
        c.log().warning("This level has no bear templates (bear, shadow): no bear comes");
        co_return;
    }
    if (override == 1 && !c.level().isBearInTheScene) c.canCreateBear = true;
    if (!c.canCreateBear) co_return;
    // Taken before the first co_await: GameController::update can start a routine on each frame
    // that finds the flag set, and a later one must stop at the test above.
    c.canCreateBear = false;
    c.level().isBearInTheScene = true;

    const engine::Vec3 startScale{0.4f, 0.4f, 0.001f};
    engine::GameObject& grown = c.instantiate(c.shadow, GameController::kArrivalPoint, {0, 180, 0});
    grown.setName("Bear-Shadow");
    grown.transform().setLocalScale(startScale);
    // A ref is kept across frames because the shadow may be destroyed while the routine waits.
    const engine::ObjectRef shadowRef = grown.ref();
    // About 3.3 seconds of game time.
    float t = 0;
    do {
        t += c.time().deltaTime() * 0.3f;
        const float s = engine::smoothStep(0.4f, 1.7f, t);
        if (shadowRef) shadowRef->transform().setLocalScale({s, s, 0.001f});
        co_await engine::nextFrame();
    } while (t < 1);
    if (shadowRef) c.destroy(*shadowRef);

    engine::GameObject& arrived = c.instantiate(c.bear, GameController::kArrivalPoint, {0, 180, 0});
    arrived.setName("Bear");
    const engine::ObjectRef bearRef = arrived.ref();
    // For its first moments the new bear harms no animal.
    if (auto* grace = arrived.getComponent<ArrivalGrace>()) {
        grace->beginArrivalGrace();
    } else if (auto* box = arrived.getComponent<engine::BoxCollider>()) {
        box->setEnabled(false);
    }
    co_await engine::waitSeconds(1.5f);
    if (bearRef) {
        if (auto* grace = bearRef->getComponent<ArrivalGrace>()) {
            grace->endArrivalGrace();
        } else if (auto* box = bearRef->getComponent<engine::BoxCollider>()) {
            box->setEnabled(true);
        }
    }

    // The rest before the next bear may come.
    co_await engine::waitSeconds(
        static_cast<float>(c.random().range(c.bearRestMin, c.bearRestMax)));
    // The rest counts from the end of the grace, not from the caging. If the bear is still out by
    // now, update holds back until isBearInTheScene clears.
    c.canCreateBear = true;
}

}  // namespace game
