// Keeps what the player taps clear of an advert banner at the bottom of the
// screen (and of the platform's notice above it, see
// Engine::bottomNoticeHeight): while one shows, the object (the truck, a panel) rises just enough
// that the lowest collider of `keepClear` (its buttons; the object itself and
// its children when empty) ends `margin` world units above the banner's top,
// and goes back down when the banner goes. It moves
// by the difference only, so whatever else moves the object still does.
// `countDisabled` counts colliders that are off too (the map's locked markers),
// so the lift does not change as they open.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

#include <vector>

namespace game {

class BannerClearance final : public engine::Component {
public:
    static void describe(engine::Fields<BannerClearance>& f) {
        f.field("margin", &BannerClearance::margin)
            .field("keepClear", &BannerClearance::keepClear)
            .field("countDisabled", &BannerClearance::countDisabled);
    }

    float margin = 0.1f;
    std::vector<engine::ObjectRef> keepClear;
    bool countDisabled = false;

    void update() override;
    // The world y of the top of the banner and the notice above it, on the
    // screen `c`'s scene shows; false while neither shows.
    static bool bannerTop(const engine::Component& c, float& top);
    // World units the object stands raised by now.
    float lift() const { return lift_; }

private:
    // The lowest point of any counted collider of keepClear (or under the
    // object), world y, where it would stand were nothing raised.
    bool lowestCollider(float& bottom) const;
    float lift_ = 0;
};

}  // namespace game
