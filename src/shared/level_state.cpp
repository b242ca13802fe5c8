/*
 * Holds a level's stored goods, its money and its outcome. Storehouse keeps units in order of
 * arrival: store() appends, take() removes the oldest of a product and remove() the newest ones.
 * These three leave the space and price totals untouched; recount() works them out again from the
 * items. LevelState guards its money against overflow and overdraft, and accepts one ending only.
 */
#include "shared/level_state.hpp"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/saturating.hpp"

namespace game {

int Storehouse::count(ProductId product) const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(),
                      [product](const StoredItem& item) { return item.product == product; }));
}

// Asking for more than is there removes what there is, without reporting the shortfall.
void Storehouse::remove(ProductId product, int amount) {
    int removed = 0;
    // Backwards, so the newest go first and the indices still to visit stay valid.
    for (auto i = static_cast<std::ptrdiff_t>(items_.size()) - 1; i >= 0 && removed < amount; --i) {
        if (items_[static_cast<std::size_t>(i)].product == product) {
            items_.erase(items_.begin() + i);
            ++removed;
        }
    }
}

std::optional<StoredItem> Storehouse::take(ProductId product) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [product](const StoredItem& item) { return item.product == product; });
    if (it == items_.end()) return std::nullopt;
    const StoredItem taken = *it;
    items_.erase(it);
    return taken;
}

void Storehouse::store(StoredItem item) {
    item.unit = nextUnit_;
    // Numbering goes back to 1 after the largest int, which avoids signed overflow and skips 0,
    // the number indexOf() treats as no unit.
    nextUnit_ = nextUnit_ == std::numeric_limits<int>::max() ? 1 : nextUnit_ + 1;
    items_.push_back(item);
}

// Positions shift when an earlier item is erased, while a unit's number stays with it, so look the
// index up again after any removal.
int Storehouse::indexOf(int unit) const {
    if (unit == 0) return -1;
    auto it = std::find_if(items_.begin(), items_.end(),
                           [unit](const StoredItem& item) { return item.unit == unit; });
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void Storehouse::recount() {
    int used = 0;
    int price = 0;
    for (const StoredItem& item : items_) {
        used = engine::saturatingAdd(used, item.space);
        price = engine::saturatingAdd(price, item.price);
    }
    // Summed as saturating ints before the conversion, so huge values stop at the int limit
    // instead of wrapping to a negative total.
    usedSpace = static_cast<float>(used);
    totalItemsPrice = price;
    freeSpace = static_cast<float>(totalSpace) - usedSpace;
}

void LevelState::startWith(int amount) {
    assert(amount >= 0 && "a level's starting money is range-checked when its scene loads");
    // Where assertions are compiled out, a negative amount starts the level at 0.
    playerMoney_ = std::max(amount, 0);
}

void LevelState::earn(int amount) {
    if (amount > 0) playerMoney_ = engine::saturatingAdd(playerMoney_, amount);
}

bool LevelState::spend(int amount) {
    // A negative amount is refused because subtracting it would add money. Spending exactly what
    // is there succeeds and leaves 0.
    if (amount < 0 || playerMoney_ < amount) return false;
    playerMoney_ -= amount;
    return true;
}

bool LevelState::finish(bool won, LossReason why, const LevelResult& result) {
    // The first ending stands: a loss reported after a win changes neither the outcome nor the
    // result, and the caller learns of it by the false.
    if (gameIsFinished) return false;
    gameIsFinished = true;
    gameIsWon = won;
    lossReason = won ? LossReason::None : why;
    result_ = result;
    return true;
}

}  // namespace game
