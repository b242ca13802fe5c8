// The recipes table: what each factory kind takes, how many units a run, what
// it makes and in how many seconds, one row a kind, read from
// assets/recipes.json. Its goods are names of the products table's rows and
// its kinds rows of the factory kinds table; a name either lacks stops the load.
#pragma once

#include <string>

#include "shared/products.hpp"
#include "shared/table_reader.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class FactoryKindTable;

struct RecipeRow {
    std::string factory;  // the factory kind that works it
    ProductId input;      // one kind of stored goods a run takes
    int count = 1;        // units of it a run takes
    ProductId output;     // what a run puts out, one unit
    float seconds = 0;    // game time a run works, before upgrades
};

class RecipeTable : public KeyedRows<RecipeRow, &RecipeRow::factory> {
public:
    using KeyedRows::KeyedRows;

    static constexpr const char* kFile = "recipes.json";
    static constexpr int kMostUnitsPerRun = 40;  // the storehouse's whole space
    static constexpr float kLongestRun = 3600;   // seconds

    // A bad row throws SceneError naming the file, the row ("recipes[0]") and
    // the column; so does a factory kind without a recipe.
    static RecipeTable parse(const std::string& file, const std::string& text,
                             const ProductTable& products, const FactoryKindTable& kinds);
    static RecipeTable load(const std::string& assetDir, const ProductTable& products,
                            const FactoryKindTable& kinds);

    const RecipeRow* forFactory(const std::string& kind) const { return find(kind); }
};

// The running game's table, read once a scene and kept with its state.
const RecipeTable& recipes(engine::Engine& engine);

}  // namespace game
