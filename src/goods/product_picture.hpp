// How a product on the field looks, apart from where the product itself is:
// the good's picture is a child object that hops out of the animal to a spot
// beside it (never on top of it or of another good) with a squash as it lands,
// is drawn in depth order with the animals by its height on screen over a
// contact shadow, and, once collected, flies in an arc into its storehouse
// slot, shrinking to the slot's size; its landing makes the storehouse answer
// (StoreFeedback). The product's own position, collection and lifetime follow
// ProductController; the collider is moved along to where the picture lies.
#pragma once

#include <array>
#include <cstdint>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "engine/sprite_renderer.hpp"

namespace game {

class ProductPicture final : public engine::Component {
public:
    static void describe(engine::Fields<ProductPicture>& f) {
        f.field("picture", &ProductPicture::picture)
            .field("shadow", &ProductPicture::shadow)
            .field("layBeside", &ProductPicture::layBeside)
            .field("besideDistance", &ProductPicture::besideDistance)
            .field("flightHeight", &ProductPicture::flightHeight);
    }

    engine::ObjectRef picture;                            // child with the good's sprite
    engine::ComponentRef<engine::SpriteRenderer> shadow;  // drawn under the picture
    bool layBeside = true;        // hop aside from where it was laid (an animal's spot)
    float besideDistance = 0.8f;  // world units to the side
    float flightHeight = 1.4f;    // top of the arc above the straight line, world units

    // The field's walkable width: a good is never laid beyond it.
    static constexpr float kFieldHalfWidth = 4.4f;
    // Depth of a flying picture: over the field and the storehouse, under panels.
    static constexpr float kFlightDepth = -1.3f;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Called right after the product's stored item was appended.
    void startFlight();
    bool flying() const { return flying_; }
    // Where the picture rests beside the laying spot, relative to the product.
    engine::Vec3 restOffset() const { return rest_; }

private:
    engine::Routine hopAside(engine::Vec3 from);
    engine::Routine fly();
    engine::Vec3 chooseRestOffset() const;
    engine::SpriteRenderer* pictureRenderer() const;
    void placeAt(engine::Vec3 world, engine::Vec3 scale);

    engine::Vec3 rest_{0, 0, 0};
    engine::Vec3 baseScale_{1, 1, 1};
    engine::ObjectRef storehouse_;
    int unit_ = 0;  // the stored unit this picture flies in for
    bool holdsSlot_ = false;
    bool flying_ = false;
    bool hopping_ = false;
    // The change counts of the good's, the picture's and the shadow's
    // transforms when they were last placed; a count of ~0 places them anew.
    std::array<std::uint32_t, 3> placedAt_{~0u, ~0u, ~0u};
    engine::SpriteRenderer* shownRenderer_ = nullptr;   // the picture's, once found
    engine::SpriteRenderer* shadowRenderer_ = nullptr;  // the shadow's, once found
};

}  // namespace game
