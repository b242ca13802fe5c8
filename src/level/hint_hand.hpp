// The pointing hand of the first levels: it shows a new player the level's
// next step (plant grass, collect the goods, refill the dry well, sell them
// with the truck, bake, store the bread, catch a bear in its cage) with a line of text in a bubble
// beside it, and moves on once the player has done that step. Each step is taught once per profile:
// done or skipped (the bubble's close button), it is remembered under "hintSeen-<Step>" and never
// shown again. It only looks at the field; it never acts, and taps pass through the hand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "engine/refs.hpp"
#include "engine/text_label.hpp"
#include "shared/products.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

enum class HintStep : std::int32_t {
    Plant = 0,
    Collect = 1,
    Sell = 2,
    Bake = 3,
    Well = 4,
    Bread = 5,
    Cage = 6,
    // The level's new animals and buildings, one after the other: each
    // producer or factory kind whose row names a "hint", taught once.
    Meet = 7
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::HintStep> {
    static constexpr std::array names{"Plant", "Collect", "Sell", "Bake",
                                      "Well",  "Bread",   "Cage", "Meet"};
};
}  // namespace engine

namespace game {

class HintHand final : public engine::Component {
public:
    static void describe(engine::Fields<HintHand>& f) {
        f.field("steps", &HintHand::steps)
            .field("hand", &HintHand::hand)
            .field("truck", &HintHand::truck)
            .field("bakery", &HintHand::bakery)
            .field("bubble", &HintHand::bubble)
            .field("bubbleText", &HintHand::bubbleText)
            .field("skip", &HintHand::skip)
            .field("bobHeight", &HintHand::bobHeight)
            .field("bobSpeed", &HintHand::bobSpeed)
            .field("current", &HintHand::current);
    }

    std::vector<HintStep> steps;  // in the order a new player meets them
    engine::ObjectRef hand;       // the picture; shown only while it points at something
    engine::ObjectRef truck;      // what "Sell" points at
    engine::ObjectRef bakery;     // what "Bake" points at
    engine::ObjectRef bubble;     // the line's bubble above the hand; taps pass through it
    engine::ComponentRef<engine::TextLabel> bubbleText;
    engine::ObjectRef skip;   // the bubble's close button: skips the step for good
    float bobHeight = 0.18f;  // world units the hand bobs above its target
    float bobSpeed = 5;
    // The bubble stays within these world bounds (the field, under the HUD).
    static constexpr float kBubbleRoomX = 8.6f;
    static constexpr float kBubbleTop = 3.6f;
    static constexpr float kBubbleBottom = -3.4f;
    static constexpr float kBannerGap = 0.1f;      // between a banner and the bubble's close button
    static constexpr float kHandOffset = 1.05f;    // from the target to the hand
    static constexpr float kBubbleOffset = 2.05f;  // from the target to the bubble
    static constexpr float kBubbleStep = 0.25f;    // between the places tried further off
    // The room for the line in the bubble, world units, and the size of a
    // line broken in two against one line.
    static constexpr float kBubbleTextWidth = 5.6f;
    static constexpr float kTwoLineSize = 0.82f;
    int current = 0;  // index of the step shown; steps.size() once all are done

    void awake() override;
    void update() override;

    // Whether the player has done `step` (as far as the field shows now).
    bool isDone(HintStep step) const;
    // What the hand points at for `step`, if anything is there to point at.
    engine::GameObject* target(HintStep step) const;
    // The key of the bubble's line for `step`, naming what `at` is where that matters.
    static const char* lineKey(HintStep step, const engine::GameObject* at);
    static std::string seenKey(HintStep step);
    // Where the player sees an object: its collider's centre (a good's
    // picture sits beside the spot it was laid), else its position.
    static engine::Vec3 seenAt(const engine::GameObject& o);
    // The bubble's line as shown at lines `lineHeight` high (world units):
    // broken in two when too long for the bubble, `size` then below 1.
    static std::string fitted(const std::string& line, float lineHeight, float& size);

private:
    void show(engine::GameObject* at);
    // Whether the player sees the object (no animal stands over it).
    bool inSight(const engine::GameObject& o) const;
    // A good lying on the field (of that kind), one in sight first.
    engine::GameObject* lyingInSight(std::optional<ProductId> id) const;
    enum class Side { Above, Below, Right, Left };  // where the hand stands by its target
    Side handSide(const engine::GameObject& at, const engine::Vec3& p) const;
    static engine::Vec3 offsetFor(Side side, float bob);
    // Where the bubble stands for a hand at `handAt` pointing at `at` (seen at
    // `p`) from `side`: above or below the target, or beside the hand at the
    // target's height, the first that covers nothing the player needs (an
    // animal, a building, the truck, the target or the hand); failing that the
    // first that leaves the animals in sight.
    engine::Vec3 bubblePlaceFor(const engine::GameObject& at, const engine::Vec3& p,
                                const engine::Vec3& handAt, Side side) const;
    float restFontSize_ = 0;
    bool seen(HintStep step) const;
    void markSeen(HintStep step);
    // The next new thing of the Meet step on the field: the object, the kind
    // (a producer's or a factory's), its line and the goods that show it done.
    struct NewThing {
        engine::GameObject* at = nullptr;
        std::string kind;
        std::string line;
        ProductId shows;
    };
    NewThing nextNewThing() const;
    bool sawGoods_ = false;  // the storehouse has held goods (a sale empties it)
    bool sawDryWell_ = false;
    TapPattern taps_;
};

}  // namespace game
