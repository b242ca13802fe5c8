// The running level's shared state: the money, the finished/won/paused flags,
// what the storehouse holds, the truck panel's and the animals' flags. One per
// loaded scene, kept in the scene's state slot, so a reload or another scene
// starts from these defaults and never sees an earlier level's values. Every
// subsystem reads and writes it through levelState(scene()).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/scene.hpp"
#include "shared/products.hpp"

namespace game {

// The storehouse's contents, oldest item first. Its list changes only
// through store, take, remove and clear; a unit comes priced by whoever
// stores it (a product on the field, or ProductTable::unitOf).
class Storehouse {
public:
    int totalSpace = 40;
    // As of the storehouse's last recount (they lag a change by up to one frame).
    float freeSpace = 40;
    float usedSpace = 0;
    int totalItemsPrice = 0;

    const std::vector<StoredItem>& items() const { return items_; }
    // How many stored items are of this product.
    int count(ProductId product) const;
    // Where the unit stands in the list (its slot), or -1 once it has gone.
    int indexOf(int unit) const;

    // Appends a unit, numbering it.
    void store(StoredItem item);
    // Takes the oldest stored item of this product out; nothing when none is stored.
    std::optional<StoredItem> take(ProductId product);
    // Removes up to `amount` stored items of this product, newest first.
    void remove(ProductId product, int amount);
    // Empties the storehouse.
    void clear() { items_.clear(); }
    // Space and price of the stored items, recounted from the list.
    void recount();

private:
    std::vector<StoredItem> items_;
    int nextUnit_ = 1;
};

// Where the player may plant grass, world units, bounds included.
struct PlantArea {
    float left = -4;
    float right = 4;
    float up = 1.8f;
    float down = -2;
    bool contains(float x, float y) const {
        return x >= left && x <= right && y >= down && y <= up;
    }
};

// Why a finished level was lost, decided when it ends (the panel shows it
// while the field may still be changing).
enum class LossReason { None, TimeUp, AnimalsLost };

// How a finished level ended, as its result panel shows it: the level clock
// when it ended and the level's terms at that moment.
struct LevelResult {
    int seconds = 0;   // whole seconds of level clock
    int goldTime = 0;  // seconds, the level's gold and fail times
    int failTime = 0;
    int prize = 0;      // what a win pays: the prize, and the gold prize
    int goldPrize = 0;  // (0 once the gold time has passed)
};

struct LevelState {
    // The in-level money, never the career money. It changes only through
    // startWith, earn and spend, and never wraps or goes below 0.
    int money() const { return playerMoney_; }
    // The level's money as it starts (its controller's startingMoney).
    void startWith(int amount);
    // Money paid in (a sale, the developer key); adds up to the largest int.
    void earn(int amount);
    // Pays `amount` when the money covers it; false, and nothing paid, when not.
    bool spend(int amount);

    // Ends the level, won or lost (`why` says why it was lost), once: a level
    // already finished stays as it ended. False when it had finished before.
    bool finish(bool won, LossReason why, const LevelResult& result);
    // What the level ended with; all 0 while it runs.
    const LevelResult& result() const { return result_; }

    bool gameIsFinished = false;
    bool gameIsWon = false;
    LossReason lossReason = LossReason::None;  // None while running or once won
    // The level's bear setting, from its controller: bears come in this level.
    bool isBearAvailable = false;
    bool isPaused = false;
    bool isBearInTheScene = false;
    bool isDogAvailable = false;  // while the dog is on the field bears spare the chickens
    // The animals the level's shop sells, by template, from the shop when it wakes.
    std::vector<std::string> animalsForSale;
    bool truckLoadPanelIsActive = false;
    int selectedItemsPrice = 0;  // what the goods chosen in the truck panel fetch
    int wellFullCapacity = 5;    // water units of a full well
    // The level's hunger settings, from its controller: in the first levels a
    // hungry animal never dies; later one out of endurance shows its alarm for
    // starvingGrace seconds first.
    bool animalsStarve = true;
    float starvingGrace = 10;
    PlantArea plantArea;
    Storehouse storehouse;

    // Something covers the field: taps on it plant or point at nothing.
    bool fieldCovered() const { return isPaused || truckLoadPanelIsActive || gameIsFinished; }

private:
    int playerMoney_ = 0;
    LevelResult result_;
};

inline LevelState& levelState(engine::Scene& scene) {
    return scene.state<LevelState>();
}

}  // namespace game

namespace engine {

// A stored item in a component's fields and the state dump: [product, space, price].
template <>
struct FieldCodec<game::StoredItem> {
    static const char* typeName() { return "array"; }
    static void read(const Value& v, game::StoredItem& out, LoadContext& ctx) {
        if (!v.isArray() || v.asArray().size() != 3) ctx.fail("expected [product, space, price]");
        const Value::Array& a = v.asArray();
        FieldCodec<game::ProductId>::read(a[0], out.product, ctx);
        FieldCodec<int>::read(a[1], out.space, ctx);
        FieldCodec<int>::read(a[2], out.price, ctx);
    }
    static Value write(const game::StoredItem& in) {
        return Value(Value::Array{Value(in.product.value), Value(in.space), Value(in.price)});
    }
};

}  // namespace engine
