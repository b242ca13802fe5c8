/*
 * Turns the JSON text of the recipes table into checked rows and gives the running game its copy.
 * load reads the file and passes the text to parse, which looks up each row's names in the
 * products and factory kinds tables, so both must be filled beforehand. The first bad row or
 * missing recipe throws, so no partly filled table comes back.
 */
#include "shared/recipes.hpp"

#include <cmath>
#include <set>

#include "shared/factory_kinds.hpp"

namespace game {

namespace {
// The column is passed in because both the inputs and the output are looked up here, and the error
// has to name the right one. fail throws, so row is not null at the return.
ProductId productNamed(const TableReader& r, const ProductTable& products, const std::string& name,
                       const char* column) {
    const ProductRow* row = products.find(ProductKey{ProductId{}, name});
    if (!row) {
        r.fail(column, "no product named \"" + name + "\" in " + ProductTable::kFile);
    }
    return row->id;
}
}  // namespace

RecipeTable RecipeTable::parse(const std::string& file, const std::string& text,
                               const ProductTable& products, const FactoryKindTable& kinds) {
    std::set<std::string> worked;
    RecipeTable table(readRows<RecipeRow>(
        file, text, "recipes", [&](const TableReader& r, const engine::Value& v) {
            RecipeRow row;
            row.factory = r.text(v, "factory");
            if (!kinds.find(row.factory)) {
                r.fail("factory",
                       "no factory kind \"" + row.factory + "\" in " + FactoryKindTable::kFile);
            }
            // insert records the kind and also tells whether it was new. Together with the check
            // after the rows, this gives each factory kind exactly one recipe.
            if (!worked.insert(row.factory).second)
                r.fail("factory", "the kind has a recipe already");
            const engine::Value& inputs = r.need(v, "inputs");
            // One kind of goods a run: the building shows one flying in.
            if (!inputs.isObject() || inputs.asObject().size() != 1)
                r.fail("inputs", "expected one product's name with its units, {\"EGG\": 1}");
            const auto& [name, units] = inputs.asObject().front();
            row.input = productNamed(r, products, name, "inputs");
            // The product's name doubles as the column that holds the units: {"EGG": 3} gives the
            // id of EGG and a count of 3. whole refuses 0 and the test below refuses 41.
            row.count = r.whole(inputs, name, 1);
            if (row.count > kMostUnitsPerRun) {
                r.fail("inputs",
                       "expected at most " + std::to_string(kMostUnitsPerRun) + " units a run");
            }
            row.output = productNamed(r, products, r.text(v, "output"), "output");
            const engine::Value& seconds = r.need(v, "seconds");
            // NaN compares false with both bounds, so isfinite is what keeps it out. 0 and 3600
            // themselves pass.
            if (!seconds.isNumber() || !std::isfinite(seconds.asNumber()) ||
                seconds.asNumber() < 0 || seconds.asNumber() > kLongestRun) {
                r.fail("seconds", "expected seconds from 0 to " +
                                      std::to_string(static_cast<int>(kLongestRun)));
            }
            row.seconds = static_cast<float>(seconds.asNumber());
            r.onlyColumns(v, {"factory", "inputs", "output", "seconds"}, "recipes");
            return row;
        }));
    // A kind without a row can only be noticed once the whole list is read, so the error names the
    // table and no row.
    for (const FactoryKindRow& kind : kinds.rows()) {
        if (!worked.contains(kind.kind)) {
            TableReader{file, "recipes"}.fail(
                "", "the factory kind \"" + kind.kind + "\" has no recipe");
        }
    }
    return table;
}

RecipeTable RecipeTable::load(const std::string& assetDir, const ProductTable& products,
                              const FactoryKindTable& kinds) {
    return parse(kFile, readTableFile(assetDir, kFile, "recipes"), products, kinds);
}

const RecipeTable& recipes(engine::Engine& engine) {
    return keptTable<RecipeTable>(engine, [&](const std::string& assetDir) {
        return RecipeTable::load(assetDir, products(engine), factoryKinds(engine));
    });
}

}  // namespace game
