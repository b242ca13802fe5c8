// Finds the overlapping pairs among a frame's boxes where at least one of the
// two is a trigger, without testing every pair: boxes are grouped into runs
// that overlap in depth, and each run holding a trigger is swept along x.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class BroadPhase {
public:
    struct Box {
        Vec3 min, max;
        std::uint64_t owner;  // boxes of one owner never pair
        bool trigger;
    };
    // Indices (i < j) into `boxes` of every overlapping pair with a trigger, in
    // no particular order. Open boxes: touching faces do not overlap.
    void findPairs(const std::vector<Box>& boxes,
                   std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

private:
    void sweep(const std::vector<Box>& boxes, std::vector<std::uint32_t>& run,
               std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

    // A box still open on the sweep, copied for a tight loop.
    struct Open {
        float minX, maxX, minY, maxY, minZ, maxZ;
        std::uint64_t owner;
        std::uint32_t index;
    };
    // Reused from frame to frame.
    std::vector<std::uint32_t> byDepth_, run_;
    std::vector<Open> activeTriggers_, activePlain_;
};

}  // namespace engine
