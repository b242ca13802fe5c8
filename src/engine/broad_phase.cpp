#include "engine/broad_phase.hpp"

#include <algorithm>

namespace engine {

void BroadPhase::findPairs(const std::vector<Box>& boxes,
                           std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    pairs.clear();
    std::uint64_t listened = 0;
    for (const Box& b : boxes) listened |= b.listens;
    // A box nobody listens to that listens to nobody can make no pair.
    keyed_.clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].listens != 0 || (boxes[i].layer & listened) != 0)
            keyed_.push_back({boxes[i].min.z, i});
    }
    sortKeyed();
    byDepth_.resize(keyed_.size());
    for (std::size_t i = 0; i < keyed_.size(); ++i) byDepth_[i] = keyed_[i].index;
    // A run ends where the next box starts at or behind everything before it:
    // boxes of different runs cannot overlap in depth.
    std::size_t start = 0;
    while (start < byDepth_.size()) {
        float back = boxes[byDepth_[start]].max.z;
        std::uint64_t layers = boxes[byDepth_[start]].layer;
        std::uint64_t listens = boxes[byDepth_[start]].listens;
        std::size_t end = start + 1;
        for (; end < byDepth_.size(); ++end) {
            const Box& b = boxes[byDepth_[end]];
            if (b.min.z >= back) break;
            back = std::max(back, b.max.z);
            layers |= b.layer;
            listens |= b.listens;
        }
        if ((layers & listens) != 0 && end - start > 1) {
            run_.assign(byDepth_.begin() + static_cast<std::ptrdiff_t>(start),
                        byDepth_.begin() + static_cast<std::ptrdiff_t>(end));
            sweep(boxes, run_, pairs);
        }
        start = end;
    }
}

void BroadPhase::sortKeyed() {
    // The keys beside the indices: the sort reads one array, not the boxes.
    std::sort(keyed_.begin(), keyed_.end(),
              [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
}

void BroadPhase::sweep(const std::vector<Box>& boxes, std::vector<std::uint32_t>& run,
                       std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    keyed_.resize(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) keyed_[i] = {boxes[run[i]].min.x, run[i]};
    sortKeyed();
    for (std::size_t i = 0; i < run.size(); ++i) run[i] = keyed_[i].index;
    // A handful of layers at most: found by a scan.
    for (Layer& layer : layers_) {
        layer.listenedBy = 0;
        layer.open.clear();
    }
    auto layerOf = [this](std::uint64_t bit) -> Layer& {
        for (Layer& layer : layers_) {
            if (layer.bit == bit) return layer;
        }
        layers_.push_back(Layer{bit, 0, {}});
        return layers_.back();
    };
    for (std::uint32_t bi : run) layerOf(boxes[bi].layer).listenedBy |= boxes[bi].listens;

    // Tests `b` against the open boxes of a layer, dropping those that ended
    // before it (every later box starts further right). `all`: b listens to
    // the layer, so every overlap counts; else only those listening to b.
    auto meet = [&pairs](std::vector<Open>& open, const Box& b, std::uint32_t bi, bool all) {
        std::size_t kept = 0;
        for (const Open& a : open) {
            if (a.maxX <= b.min.x) continue;
            open[kept++] = a;
            if ((all || (a.listens & b.layer) != 0) && a.owner != b.owner && a.minX < b.max.x &&
                a.minY < b.max.y && b.min.y < a.maxY && a.minZ < b.max.z && b.min.z < a.maxZ) {
                pairs.emplace_back(std::min(a.index, bi), std::max(a.index, bi));
            }
        }
        open.resize(kept);
    };
    for (std::uint32_t bi : run) {
        const Box& b = boxes[bi];
        for (Layer& layer : layers_) {
            if (layer.open.empty()) continue;
            const bool all = (b.listens & layer.bit) != 0;
            if (all || (layer.listenedBy & b.layer) != 0) meet(layer.open, b, bi, all);
        }
        layerOf(b.layer).open.push_back(
            {b.min.x, b.max.x, b.min.y, b.max.y, b.min.z, b.max.z, b.owner, b.listens, bi});
    }
}

}  // namespace engine
