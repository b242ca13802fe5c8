/*
 * Finds which overlapping pairs are new since the last step. Pairs are filed by lower slot with a
 * counting sort, then each slot's partners are checked against marks left by its previous
 * partners. Swapping the two filings at the end makes this step the next one's reference.
 */
#include "engine/pair_list.hpp"

#include <algorithm>
#include <numeric>

namespace engine {

void PairList::update(const std::vector<std::uint32_t>& slots, std::uint32_t slotCount,
                      const std::vector<Pair>& pairs, std::vector<Pair>& entered) {
    Filed& now = current_;
    now.start.assign(slotCount + 1, 0);
    // Counts go one place late so the running sum yields start offsets: lower slots 0, 0, 2 of 3
    // give 0, 2, 0, 1 and then 0, 2, 2, 3.
    for (const auto& [i, j] : pairs) ++now.start[std::min(slots[i], slots[j]) + 1];
    std::partial_sum(now.start.begin(), now.start.end(), now.start.begin());
    fill_.assign(now.start.begin(), now.start.end() - 1);
    now.partners.resize(pairs.size());
    for (std::uint32_t k = 0; k < pairs.size(); ++k) {
        const std::uint32_t a = slots[pairs[k].first], b = slots[pairs[k].second];
        now.partners[fill_[std::min(a, b)]++] = {std::max(a, b), k};
    }

    // A pair is new when its partner was not filed under the same slot last step.
    entered.clear();
    mark_.resize(std::max<std::size_t>(mark_.size(), slotCount), 0);
    const std::uint32_t keptSlots =
        previous_.start.empty() ? 0 : static_cast<std::uint32_t>(previous_.start.size() - 1);
    for (std::uint32_t s = 0; s < slotCount; ++s) {
        if (now.start[s] == now.start[s + 1]) continue;
        // A fresh stamp per slot makes all earlier marks stale without clearing the array. Zero is
        // kept for entries never marked.
        if (++stamp_ == 0) {  // wrapped: old marks could match
            std::fill(mark_.begin(), mark_.end(), 0);
            stamp_ = 1;
        }
        if (s < keptSlots) {
            for (std::uint32_t k = previous_.start[s]; k < previous_.start[s + 1]; ++k) {
                const std::uint32_t partner = previous_.partners[k].slot;
                if (partner < mark_.size()) mark_[partner] = stamp_;
            }
        }
        for (std::uint32_t k = now.start[s]; k < now.start[s + 1]; ++k) {
            const Partner& p = now.partners[k];
            if (mark_[p.slot] != stamp_) {
                const auto& [i, j] = pairs[p.pair];
                // Slot order can differ from index order, so the pair is put in index order again.
                entered.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
    }
    std::sort(entered.begin(), entered.end());
    std::swap(current_, previous_);
}

}  // namespace engine
