#include "shared/banner_clearance.hpp"

#include <algorithm>
#include <functional>

#include "engine/ad_network.hpp"
#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"

namespace game {

bool BannerClearance::lowestCollider(float& bottom) const {
    bool found = false;
    float raised = 0;  // how far the part being visited stands raised now
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
        if (!o.activeSelf()) return;
        if (auto* box = o.getComponent<engine::BoxCollider>();
            box && (box->enabled() || countDisabled)) {
            engine::Vec3 min, max;
            box->worldBounds(min, max);
            bottom = found ? std::min(bottom, min.y - raised) : min.y - raised;
            found = true;
        }
        for (engine::Transform* child : o.transform().children()) visit(child->gameObject());
    };
    // What stands under this object rises with it; a part elsewhere (the
    // menu's Farm button, kept clear by Credits above it) does not.
    auto movesWithThis = [this](const engine::GameObject& part) {
        for (const engine::Transform* t = &part.transform(); t; t = t->parent())
            if (&t->gameObject() == &gameObject()) return true;
        return false;
    };
    raised = lift_;
    if (keepClear.empty()) visit(gameObject());
    for (const engine::ObjectRef& part : keepClear) {
        if (!part) continue;
        // A part that rises by itself (the map's back button, kept clear by
        // its page buttons) is measured where it stands unraised, so both rise alike.
        const auto* own = part->getComponent<BannerClearance>();
        raised = (own && own != this ? own->lift() : 0) + (movesWithThis(*part) ? lift_ : 0);
        visit(*part);
    }
    return found;
}

bool BannerClearance::bannerTop(const engine::Component& c, float& top) {
    const float ppu = c.physics().pixelsPerUnit();
    const float banner =
        c.engine().adNetwork().bannerHeightAtBottom() + c.engine().bottomNoticeHeight();
    if (ppu <= 0 || banner <= 0) return false;
    const engine::GameObject* camera = c.scene().findWithTag("MainCamera");
    const float cameraY = camera ? camera->transform().position().y : 0;
    const float screenBottom = cameraY - c.engine().visibleDesignSize().y * 0.5f / ppu;
    top = screenBottom + banner / ppu;
    return true;
}

void BannerClearance::update() {
    float wanted = 0;
    float top = 0, bottom = 0;
    // Measured as if not raised at all.
    if (bannerTop(*this, top) && lowestCollider(bottom))
        wanted = std::max(0.0f, top + margin - bottom);
    if (wanted == lift_) return;
    engine::Vec3 p = transform().localPosition();
    p.y += wanted - lift_;
    transform().setLocalPosition(p);
    lift_ = wanted;
}

}  // namespace game
