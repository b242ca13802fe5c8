// Finds the overlapping pairs among a frame's boxes that something listens to,
// without testing every pair: boxes nothing listens to and that listen to
// nothing are left out first, the rest are grouped into runs that overlap in
// depth, and each run is swept along x with the open boxes kept by layer, so a
// box meets only the layers it listens to or that listen to it.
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
        std::uint64_t owner;    // boxes of one owner never pair
        std::uint64_t layer;    // one bit: the box's layer
        std::uint64_t listens;  // the layers it reports overlaps with; 0 for a plain box
    };
    // Indices (i < j) into `boxes` of every overlapping pair where one of the
    // two listens to the other's layer, in no particular order. Open boxes:
    // touching faces do not overlap.
    void findPairs(const std::vector<Box>& boxes,
                   std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

private:
    void sweep(const std::vector<Box>& boxes, std::vector<std::uint32_t>& run,
               std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

    // A box still open on the sweep, copied for a tight loop.
    struct Open {
        float minX, maxX, minY, maxY, minZ, maxZ;
        std::uint64_t owner, listens;
        std::uint32_t index;
    };
    // The open boxes of one layer, and every layer any of them listens to.
    struct Layer {
        std::uint64_t bit = 0, listenedBy = 0;
        std::vector<Open> open;
    };
    // A box's index and what it is sorted by.
    struct Keyed {
        float key;
        std::uint32_t index;
    };
    void sortKeyed();

    // Reused from frame to frame.
    std::vector<std::uint32_t> byDepth_, run_;
    std::vector<Keyed> keyed_;
    std::vector<Layer> layers_;
};

}  // namespace engine
