// The factory kinds table: every kind of factory building the game knows, one
// row each, read from assets/factories.json. A row names the kind (what a
// FactoryController's FactoryType says), the template of its building and
// the object it builds, its picture and the emoji on its sign (for the art
// baker), the sound of a run starting, and the start panel's line and the
// pointing hand's bubble that teach it, with its place in the teaching order. What it makes is its
// row in the recipes table (shared/recipes.hpp).
#pragma once

#include <string>

#include "shared/table_reader.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

struct FactoryKindRow : TaughtRow {
    std::string kind;      // "EggToBread"
    std::string building;  // its template, and the name of the object it builds
    std::string picture;   // the building's texture
    std::string sound;     // the clip a run starting plays
};

class FactoryKindTable : public KeyedRows<FactoryKindRow, &FactoryKindRow::kind> {
public:
    using KeyedRows::KeyedRows;

    static constexpr const char* kFile = "factories.json";

    // A bad row throws SceneError naming the file, the row ("factories[1]") and
    // the column.
    static FactoryKindTable parse(const std::string& file, const std::string& text);
    static FactoryKindTable load(const std::string& assetDir);
};

// The running game's table, read once a scene and kept with its state (as the
// products table is).
const FactoryKindTable& factoryKinds(engine::Engine& engine);

}  // namespace game
