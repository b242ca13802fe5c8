#include "engine/broad_phase.hpp"

#include <algorithm>

namespace engine {

void BroadPhase::findPairs(const std::vector<Box>& boxes,
                           std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    pairs.clear();
    byDepth_.resize(boxes.size());
    for (std::uint32_t i = 0; i < boxes.size(); ++i) byDepth_[i] = i;
    std::sort(byDepth_.begin(), byDepth_.end(), [&boxes](std::uint32_t a, std::uint32_t b) {
        return boxes[a].min.z < boxes[b].min.z;
    });
    // A run ends where the next box starts at or behind everything before it:
    // boxes of different runs cannot overlap in depth.
    std::size_t start = 0;
    while (start < byDepth_.size()) {
        float back = boxes[byDepth_[start]].max.z;
        bool anyTrigger = boxes[byDepth_[start]].trigger;
        std::size_t end = start + 1;
        for (; end < byDepth_.size(); ++end) {
            const Box& b = boxes[byDepth_[end]];
            if (b.min.z >= back) break;
            back = std::max(back, b.max.z);
            anyTrigger = anyTrigger || b.trigger;
        }
        if (anyTrigger && end - start > 1) {
            run_.assign(byDepth_.begin() + static_cast<std::ptrdiff_t>(start),
                        byDepth_.begin() + static_cast<std::ptrdiff_t>(end));
            sweep(boxes, run_, pairs);
        }
        start = end;
    }
}

void BroadPhase::sweep(const std::vector<Box>& boxes, std::vector<std::uint32_t>& run,
                       std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    std::sort(run.begin(), run.end(), [&boxes](std::uint32_t a, std::uint32_t b) {
        return boxes[a].min.x < boxes[b].min.x;
    });
    activeTriggers_.clear();
    activePlain_.clear();
    // Tests `b` against the boxes still open at its left edge, dropping those
    // that ended before it (every later box starts further right).
    auto meet = [&pairs](std::vector<Open>& active, const Box& b, std::uint32_t bi) {
        std::size_t kept = 0;
        for (const Open& a : active) {
            if (a.maxX <= b.min.x) continue;
            active[kept++] = a;
            if (a.owner != b.owner && a.minX < b.max.x && a.minY < b.max.y && b.min.y < a.maxY &&
                a.minZ < b.max.z && b.min.z < a.maxZ) {
                pairs.emplace_back(std::min(a.index, bi), std::max(a.index, bi));
            }
        }
        active.resize(kept);
    };
    for (std::uint32_t bi : run) {
        const Box& b = boxes[bi];
        const Open open{b.min.x, b.max.x, b.min.y, b.max.y, b.min.z, b.max.z, b.owner, bi};
        meet(activeTriggers_, b, bi);
        if (b.trigger) {
            meet(activePlain_, b, bi);
            activeTriggers_.push_back(open);
        } else {
            activePlain_.push_back(open);
        }
    }
}

}  // namespace engine
