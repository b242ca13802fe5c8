// The pointing hand of the first levels: it shows a new player the level's
// next step (plant grass, collect the goods, sell them with the truck, make
// bread) and moves on once the player has done that step in this level. It
// only looks at the field; it never acts, and taps pass through it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/refs.hpp"

namespace game {

enum class HintStep : std::int32_t { Plant = 0, Collect = 1, Sell = 2, Bake = 3 };

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::HintStep> {
    static constexpr std::array names{"Plant", "Collect", "Sell", "Bake"};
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
            .field("bobHeight", &HintHand::bobHeight)
            .field("bobSpeed", &HintHand::bobSpeed)
            .field("current", &HintHand::current);
    }

    std::vector<HintStep> steps;  // in the order a new player meets them
    engine::ObjectRef hand;       // the picture; shown only while it points at something
    engine::ObjectRef truck;      // what "Sell" points at
    engine::ObjectRef bakery;     // what "Bake" points at
    float bobHeight = 0.18f;      // world units the hand bobs above its target
    float bobSpeed = 5;
    int current = 0;  // index of the step shown; steps.size() once all are done

    void awake() override;
    void update() override;

    // Whether the player has done `step` (as far as the field shows now).
    bool isDone(HintStep step) const;
    // What the hand points at for `step`, if anything is there to point at.
    engine::GameObject* target(HintStep step) const;

private:
    void show(engine::GameObject* at);
    bool sawGoods_ = false;  // the storehouse has held goods (a sale empties it)
};

}  // namespace game
