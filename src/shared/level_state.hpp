// The running level's shared state: the money, the finished/won/paused flags,
// what the storehouse holds, the truck panel's and the animals' flags. One per
// loaded scene, kept in the scene's state slot, so a reload or another scene
// starts from these defaults and never sees an earlier level's values. Every
// subsystem reads and writes it through levelState(scene()).
#pragma once

#include <optional>
#include <vector>

#include "engine/fields.hpp"
#include "engine/scene.hpp"
#include "shared/products.hpp"

namespace game {

// One unit of goods in the storehouse, as the products table priced it.
struct StoredItem {
    ProductId product;
    int space = 0;
    int price = 0;
    // Which stored unit this is (from Storehouse::store), so a picture flying
    // in knows whether its own unit is still there when it lands; 0 for a
    // unit outside the storehouse. Not part of what the unit is worth.
    int unit = 0;
    bool operator==(const StoredItem& o) const {
        return product == o.product && space == o.space && price == o.price;
    }
};

// The storehouse's contents, oldest item first.
struct Storehouse {
    int totalSpace = 40;
    // As of the storehouse's last recount (they lag an append by up to one frame).
    float freeSpace = 40;
    float usedSpace = 0;
    int totalItemsPrice = 0;
    std::vector<StoredItem> items;
    int nextUnit = 1;

    // How many stored items are of this product.
    int count(ProductId product) const;
    // Removes up to `amount` stored items of this product, newest first.
    void remove(ProductId product, int amount);
    // Takes the oldest stored item of this product out; nothing when none is stored.
    std::optional<StoredItem> take(ProductId product);
    // Appends one unit of a product, priced from the products table.
    void store(ProductId product);
    // Appends a unit priced by its maker, numbering it.
    void add(StoredItem item);
    // Where the unit stands in the list (its slot), or -1 once it has gone.
    int indexOf(int unit) const;
    // One unit of a product as the products table prices it.
    StoredItem unitOf(ProductId product) const;

    // The table the storehouse prices from; set by products() when a
    // component of the level first reads the table.
    const ProductTable* table = nullptr;
    // Space and price of the stored items, recounted from the list.
    void recount();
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

struct LevelState {
    int playerMoney = 0;  // the in-level money, never the career money
    bool gameIsFinished = false;
    bool gameIsWon = false;
    LossReason lossReason = LossReason::None;  // None while running or once won
    bool isPaused = false;
    bool isBearInTheScene = false;
    bool isDogAvailable = false;  // while the dog is on the field bears spare the chickens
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
