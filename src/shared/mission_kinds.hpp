// The mission kinds table: every kind of objective a level may set, one row
// each, read from assets/missions.json. A kind counts the level's money, the
// stored units of one product ("goods") or the living animals of one producer
// kind ("animal"); its row names the picture the mission pill shows, the
// strings key of what a lost level still lacked ("result.missing.eggs") and,
// for the art baker and the level table, its emoji and its word.
#pragma once

#include <string>

#include "shared/products.hpp"
#include "shared/table_reader.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class ProducerTable;

struct MissionKindRow {
    enum class Counts { Money, Goods, Animals };
    std::string kind;  // "EggsRequired", as a level's missionType names it
    Counts counts = Counts::Money;
    ProductId goods;      // Goods: the product counted in the storehouse
    std::string animal;   // Animals: the producer kind counted on the field
    std::string picture;  // the mission pill's texture
    std::string missing;  // the strings key of "3 more eggs"
};

class MissionKindTable : public KeyedRows<MissionKindRow, &MissionKindRow::kind> {
public:
    using KeyedRows::KeyedRows;

    static constexpr const char* kFile = "missions.json";

    // A bad row throws SceneError naming the file, the row ("missions[2]") and
    // the column.
    static MissionKindTable parse(const std::string& file, const std::string& text,
                                  const ProductTable& products, const ProducerTable& producers);
    static MissionKindTable load(const std::string& assetDir, const ProductTable& products,
                                 const ProducerTable& producers);

    // Whether a mission of `kind` counts the stored units of `product`.
    bool countsGoods(const std::string& kind, ProductId product) const;
};

// The running game's table, read once a scene and kept with its state.
const MissionKindTable& missionKinds(engine::Engine& engine);

}  // namespace game
