// The products table: every kind of goods the game knows, one row each (id,
// name, picture, storehouse space, sale price and its row on the truck's loading
// panel), read from assets/products.json. The storehouse,
// the missions, the factories, the truck, the goods' pictures and the bot all read it; adding a
// product is one row there plus its picture (docs/architecture.md).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/fields.hpp"

namespace engine {
class Component;
class Engine;
class Scene;
}  // namespace engine

namespace game {

// A product's id: a whole number end to end, never a float.
struct ProductId {
    std::int32_t value = 0;
    constexpr ProductId() = default;
    constexpr explicit ProductId(std::int32_t v) : value(v) {}
    constexpr auto operator<=>(const ProductId&) const = default;
};

// The products the game's own rules name (what the factories take, what the
// first level's hint waits for). Their rows must be in the table.
namespace product {
inline constexpr ProductId egg{1};
inline constexpr ProductId bread{2};
inline constexpr ProductId cake{3};
inline constexpr ProductId meat{4};
inline constexpr ProductId milk{5};
inline constexpr ProductId bear{6};
inline constexpr ProductId burger{7};
}  // namespace product

// A product as a scene file names it: by its id (2) or its name ("BREAD").
// The table resolves it once the scene is awake; unset names nothing.
struct ProductKey {
    ProductId id;
    std::string name;
    bool isSet() const { return id.value != 0 || !name.empty(); }
    friend bool operator==(const ProductKey&, const ProductKey&) = default;
};

// One unit of goods, as the products table (or its maker) priced it.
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

struct ProductRow {
    ProductId id;
    std::string name;
    std::string picture;          // a texture name
    int space = 1;                // storehouse units of one unit of goods
    int price = 0;                // what the truck fetches for one unit
    std::optional<int> truckRow;  // its row on the truck's loading panel (0 the top), if
                                  // the truck sells it
};

class ProductTable {
public:
    static constexpr const char* kFile = "products.json";
    // What an id outside the table stands for: goods that take one unit of
    // space and fetch 10.
    static inline const ProductRow kUnknown{ProductId{}, "NotDefined", "", 1, 10, std::nullopt};

    // Reads the table's JSON; a bad row throws SceneError naming the file, the
    // row ("products[2]") and the field.
    static ProductTable parse(const std::string& file, const std::string& text);
    // Reads assetDir/products.json; a missing file throws SceneError too.
    static ProductTable load(const std::string& assetDir);

    // The row of an id, or null.
    const ProductRow* find(ProductId id) const;
    // The row a scene's id or name stands for, or null.
    const ProductRow* find(const ProductKey& key) const;
    // The row of an id, or kUnknown.
    const ProductRow& rowOf(ProductId id) const;
    const std::vector<ProductRow>& rows() const { return rows_; }
    // One unit of a product as the table prices it.
    StoredItem unitOf(ProductId product) const;
    // The rows the truck sells, in their order on its loading panel.
    std::vector<const ProductRow*> soldByTruck() const;

private:
    std::vector<ProductRow> rows_;
};

// The running game's table, read from the asset folder by the first caller in
// a scene (then kept with that scene's state), so it is there for whoever
// asks first. Components call it from awake() so a bad table stops the load
// like bad scene data.
const ProductTable& products(const engine::Component& component);
const ProductTable& products(engine::Engine& engine);

}  // namespace game

namespace engine {

// A product id in a scene file: a whole number.
template <>
struct FieldCodec<game::ProductId> {
    static const char* typeName() { return "int"; }
    static void read(const Value& v, game::ProductId& out, LoadContext& ctx) {
        int id = 0;
        FieldCodec<int>::read(v, id, ctx);
        out = game::ProductId{id};
    }
    static Value write(const game::ProductId& in) { return Value(in.value); }
};

// A product in a scene file by id or by name.
template <>
struct FieldCodec<game::ProductKey> {
    static const char* typeName() { return "product id or name"; }
    static void read(const Value& v, game::ProductKey& out, LoadContext& ctx) {
        out = {};
        if (v.isString()) {
            if (v.asString().empty()) ctx.fail("expected a product's name, got \"\"");
            out.name = v.asString();
        } else {
            FieldCodec<game::ProductId>::read(v, out.id, ctx);
        }
    }
    static Value write(const game::ProductKey& in) {
        return in.name.empty() ? Value(in.id.value) : Value(in.name);
    }
};

}  // namespace engine
