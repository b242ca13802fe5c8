/*
 * Loads the goods table and answers lookups by id or by name. Parsing makes ids, names and truck
 * rows unique and insists on the products the game's rules name, and the lookups rely on this when
 * they return the first match. The pointers and references handed out point into the table itself,
 * so they must not outlive it.
 */
#include "shared/products.hpp"

#include <algorithm>
#include <set>

#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/scene_error.hpp"
#include "engine/scene_loader.hpp"
#include "shared/level_state.hpp"
#include "shared/table_reader.hpp"

namespace game {

ProductTable ProductTable::parse(const std::string& file, const std::string& text) {
    const TableReader top{file, "products"};
    std::set<ProductId> ids;
    std::set<int> truckRows;
    std::set<std::string> names;
    ProductTable table;
    table.rows_ = readRows<ProductRow>(
        file, text, "products", [&](const TableReader& r, const engine::Value& v) {
            ProductRow row;
            row.id = ProductId{r.whole(v, "id", 1)};
            if (!ids.insert(row.id).second) r.fail("id", "the id is in the table twice");
            row.name = r.uniqueText(v, "name", names, "the name is in the table twice");
            row.picture = r.text(v, "picture");
            row.space = r.whole(v, "space", 1);
            row.price = r.whole(v, "price", 0);
            // A product without this column keeps an empty truckRow and is not sold by the truck,
            // so any number of products may omit it.
            if (v.find("truckRow")) {
                row.truckRow = r.whole(v, "truckRow", 0);
                if (!truckRows.insert(*row.truckRow).second)
                    r.fail("truckRow", "another product has that row of the truck's panel");
            }
            // "emoji" is the art the texture baker makes the picture from.
            r.onlyColumns(v, {"id", "name", "picture", "space", "price", "truckRow", "emoji"},
                          "products");
            return row;
        });
    // Checked once all rows are in, since rows may come in any order. Only the id is required; the
    // name and prices stay the table's choice.
    for (ProductId named : {product::egg, product::bread, product::cake, product::meat,
                            product::milk, product::bear, product::burger}) {
        if (!table.find(named))
            top.fail("", "the game's rules need a row with id " + std::to_string(named.value));
    }
    return table;
}

ProductTable ProductTable::load(const std::string& assetDir) {
    return parse(kFile, readTableFile(assetDir, kFile, "products"));
}

const ProductRow* ProductTable::find(ProductId id) const {
    for (const ProductRow& row : rows_) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

const ProductRow* ProductTable::find(const ProductKey& key) const {
    // A name wins over an id when a key holds both. A key with neither falls through to a search
    // for id 0.
    if (key.name.empty()) return find(key.id);
    for (const ProductRow& row : rows_) {
        if (row.name == key.name) return &row;
    }
    return nullptr;
}

const ProductRow& ProductTable::rowOf(ProductId id) const {
    const ProductRow* row = find(id);
    return row ? *row : kUnknown;
}

std::vector<const ProductRow*> ProductTable::soldByTruck() const {
    std::vector<const ProductRow*> sold;
    for (const ProductRow& row : rows_) {
        // The filter also protects the sort below, whose comparison dereferences truckRow.
        if (row.truckRow) sold.push_back(&row);
    }
    // Rows may leave gaps: 5, 0, 2 sorts to 0, 2, 5. std::sort does not keep the order of equal
    // elements, so the result is settled only because parse refuses duplicates.
    std::sort(sold.begin(), sold.end(),
              [](const ProductRow* a, const ProductRow* b) { return *a->truckRow < *b->truckRow; });
    return sold;
}

StoredItem ProductTable::unitOf(ProductId product) const {
    const ProductRow& row = rowOf(product);
    // Keeps the id asked for even when the table lacks it: an unlisted id 99 gives product 99 with
    // space 1 and price 10. The unit number stays 0 until the storehouse assigns one.
    return {product, row.space, row.price};
}

const ProductTable& products(engine::Engine& engine) {
    return keptTable<ProductTable>(engine, &ProductTable::load);
}

const ProductTable& products(const engine::Component& component) {
    return products(component.engine());
}

}  // namespace game
