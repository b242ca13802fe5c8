// The pairs of colliders that overlap, kept from one physics step to the next
// so the new ones can be told apart. Colliders are named by small slot numbers;
// each pair is filed under its lower slot, so comparing this step with the last
// is a pass over flat arrays with no per-pair lookups. Memory is reused.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class PairList {
public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;
    // `slots[i]` is box i's slot, below `slotCount`; a slot names one collider
    // from one step to the next. `pairs` are index pairs into `slots`. Keeps
    // these pairs and fills `entered` with those not kept from the last step,
    // as index pairs (i < j) in ascending order.
    void update(const std::vector<std::uint32_t>& slots, std::uint32_t slotCount,
                const std::vector<Pair>& pairs, std::vector<Pair>& entered);

private:
    struct Partner {
        std::uint32_t slot, pair;
    };
    // Pairs of this step (current) and the last (previous), by lower slot:
    // slot s's partners are partners[start[s] .. start[s + 1]).
    struct Filed {
        std::vector<std::uint32_t> start;
        std::vector<Partner> partners;
    };
    Filed current_, previous_;
    std::vector<std::uint32_t> fill_, mark_;
    std::uint32_t stamp_ = 0;
};

}  // namespace engine
