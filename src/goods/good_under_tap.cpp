#include "goods/good_under_tap.hpp"

#include "engine/box_collider.hpp"
#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace game {

const engine::GameObject* GoodUnderTap::chosen(engine::Component& asking, TapPointer pointer) {
    const std::uint64_t frame = asking.time().frameCount();
    if (taken_ && frame == frame_) return chosen_.get();
    taken_ = true;
    frame_ = frame;
    chosen_ = {};
    // Only a tap whose nearest target is a good goes to goods at all: a
    // button or a panel in front of them keeps it.
    const engine::GameObject* hit = findTapTarget(asking, pointer);
    const auto point = releasedTapPoint(asking.input(), pointer);
    if (!hit || !hit->compareTag("Product") || !point) return nullptr;
    const engine::Vec3 at = asking.physics().screenToWorld({point->x, point->y, 0});
    float bestDepth = 0, best = 0;
    for (engine::GameObject* good : asking.scene().findAllWithTag("Product")) {
        if (good->isDestroyed() || !good->activeInHierarchy()) continue;
        const auto* box = good->getComponent<engine::BoxCollider>();
        if (!box || !box->enabled()) continue;
        engine::Vec3 min, max;
        box->worldBounds(min, max);
        if (at.x < min.x || at.x > max.x || at.y < min.y || at.y > max.y) continue;
        // The one in front first, as the ray finds it; among goods lying at
        // one depth (all the field's do), the nearest middle.
        const float dx = at.x - (min.x + max.x) / 2, dy = at.y - (min.y + max.y) / 2;
        const float d = dx * dx + dy * dy;
        if (!chosen_ || min.z < bestDepth || (min.z == bestDepth && d < best)) {
            chosen_ = good->ref();
            bestDepth = min.z;
            best = d;
        }
    }
    return chosen_.get();
}

}  // namespace game
