// What the player sees and hears when a collected good arrives in the
// storehouse: its slot and the mission pill that counts it swell, a "+1" rises
// over the slot, and a coin sound plays (a one-shot, so quick arrivals all
// sound). Sits on the storehouse object next to HungerController. The stored
// item itself was made at the tap; this only answers the picture's landing.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "shared/products.hpp"

namespace game {

class StoreFeedback final : public engine::Component {
public:
    static void describe(engine::Fields<StoreFeedback>& f) {
        f.field("landSfx", &StoreFeedback::landSfx)
            .field("plusOne", &StoreFeedback::plusOne)
            .field("plusOneOffset", &StoreFeedback::plusOneOffset);
    }

    engine::ClipRef landSfx;
    engine::TemplateRef plusOne;  // a word that rises and fades (RiseAndFade)
    engine::Vec3 plusOneOffset{0, 0.35f, -1};

    // A picture of product `productId` has landed in slot `slot`.
    // A landing sound needs the storehouse's sound source.
    void awake() override;
    void landed(ProductId productId, int slot);
};

}  // namespace game
