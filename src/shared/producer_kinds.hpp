// The producers table: every kind of animal that lays goods on the field, one
// row each, read from assets/producers.json. A row names the kind (its
// template, the tag of its copies and the animal a shop button buys), the
// stem of its pictures ("chicken": chicken_walk, pet_chicken_on,
// mission_chicken), the goods it lays, what it eats, its price in the animal
// shop, whether a bear takes it, the clips it calls, lays and dies with, and
// the start panel's line and the pointing hand's bubble that teach it. The
// art baker draws it from the row's emoji ("emoji", "art"); the level table
// names it with "words".
#pragma once

#include <string>

#include "shared/products.hpp"
#include "shared/table_reader.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

struct ProducerRow : TaughtRow {
    std::string kind;   // "Chicken": template, tag and shop animal
    std::string look;   // "chicken"
    ProductId product;  // what it lays
    std::string eats;   // "grass", the only food the field grows
    int price = 0;      // in the animal shop, unless a level sets its own
    bool bearsTake = false;
    std::string hungrySfx, dieSfx, laySfx;
};

class ProducerTable : public KeyedRows<ProducerRow, &ProducerRow::kind> {
public:
    using KeyedRows::KeyedRows;

    static constexpr const char* kFile = "producers.json";
    static constexpr int kHighestPrice = 100000;

    // A bad row throws SceneError naming the file, the row ("producers[1]")
    // and the column.
    static ProducerTable parse(const std::string& file, const std::string& text,
                               const ProductTable& products);
    static ProducerTable load(const std::string& assetDir, const ProductTable& products);

    // Whether objects with this tag are producers.
    bool isProducer(const std::string& tag) const { return find(tag) != nullptr; }
};

// The running game's table, read once a scene and kept with its state.
const ProducerTable& producers(engine::Engine& engine);

}  // namespace game
