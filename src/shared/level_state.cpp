/*
 * Manages the list of stored goods and the totals derived from it. store prices a unit from the
 * products table and passes it to add, which numbers it; take removes the oldest match, while
 * remove starts from the newest. These methods leave the space and price totals alone, so recount
 * must run after a change before the totals are right.
 */
#include "shared/level_state.hpp"

#include <limits>

#include <algorithm>
#include <cassert>

#include "engine/saturating.hpp"

namespace game {

int Storehouse::count(ProductId product) const {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(),
                      [product](const StoredItem& item) { return item.product == product; }));
}

void Storehouse::remove(ProductId product, int amount) {
    int removed = 0;
    // Backwards, so the newest go first and the indices still to visit stay valid.
    for (auto i = static_cast<std::ptrdiff_t>(items.size()) - 1; i >= 0 && removed < amount; --i) {
        if (items[static_cast<std::size_t>(i)].product == product) {
            items.erase(items.begin() + i);
            ++removed;
        }
    }
}

std::optional<StoredItem> Storehouse::take(ProductId product) {
    auto it = std::find_if(items.begin(), items.end(),
                           [product](const StoredItem& item) { return item.product == product; });
    if (it == items.end()) return std::nullopt;
    const StoredItem taken = *it;
    items.erase(it);
    return taken;
}

StoredItem Storehouse::unitOf(ProductId product) const {
    assert(table && "a level component reads the products table before goods are stored");
    const ProductRow& row = table->rowOf(product);
    return {product, row.space, row.price};
}

void Storehouse::store(ProductId product) {
    add(unitOf(product));
}

void Storehouse::add(StoredItem item) {
    // Any number the item came with is replaced, so a unit taken out and added again can no longer
    // be found under its old one.
    item.unit = nextUnit;
    // Wraps to 1 instead of overflowing, and skips 0 because indexOf treats that as a unit outside
    // the storehouse.
    nextUnit = nextUnit == std::numeric_limits<int>::max() ? 1 : nextUnit + 1;
    items.push_back(item);
}

int Storehouse::indexOf(int unit) const {
    if (unit == 0) return -1;
    auto it = std::find_if(items.begin(), items.end(),
                           [unit](const StoredItem& item) { return item.unit == unit; });
    // The slot holds only until the list changes: with units 1, 2 and 3 stored, taking out unit 1
    // moves unit 3 from slot 2 to slot 1.
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void Storehouse::recount() {
    int used = 0;
    int price = 0;
    for (const StoredItem& item : items) {
        // The sums stop at the integer limit instead of overflowing.
        used = engine::saturatingAdd(used, item.space);
        price = engine::saturatingAdd(price, item.price);
    }
    usedSpace = static_cast<float>(used);
    totalItemsPrice = price;
    // Can go negative, since add does not check for room: 42 used of 40 gives -2.
    freeSpace = static_cast<float>(totalSpace) - usedSpace;
}

}  // namespace game
