/*
 * Turns the mission kinds JSON into checked rows and answers which kind counts which product.
 * Parsing looks each row's goods or animal up in the products and producers tables, so both must
 * be loaded first. The per-scene accessor sees to that by fetching them inside its own load step.
 */
#include "shared/mission_kinds.hpp"

#include <set>

#include "shared/producer_kinds.hpp"

namespace game {

MissionKindTable MissionKindTable::parse(const std::string& file, const std::string& text,
                                         const ProductTable& products,
                                         const ProducerTable& producers) {
    std::set<ProductId> counted;
    return MissionKindTable(readKindRows<MissionKindRow>(
        file, text, "missions",
        [&](const TableReader& r, const engine::Value& v, MissionKindRow& row) {
            // Counts which of the three columns are present, whatever they hold: a row with
            // "money": false and "goods" scores 2 and is refused, as is a row with none of them.
            const int ways =
                (v.find("money") ? 1 : 0) + (v.find("goods") ? 1 : 0) + (v.find("animal") ? 1 : 0);
            if (ways != 1)
                r.fail("goods", "a kind counts one of \"money\": true, \"goods\" or \"animal\"");
            if (const engine::Value* m = v.find("money")) {
                // The branch was chosen by the column's presence, so without this check "money":
                // false would still make a money kind.
                if (!m->isBool() || !m->asBool()) r.fail("money", "expected true");
                row.counts = MissionKindRow::Counts::Money;
            } else if (v.find("goods")) {
                const std::string name = r.text(v, "goods");
                const ProductRow* product = products.find(ProductKey{{}, name});
                if (!product) r.fail("goods", "no product \"" + name + "\" in the products table");
                // One set serves the whole table, so a product belongs to at most one goods kind.
                // Animal kinds get no such check.
                if (!counted.insert(product->id).second)
                    r.fail("goods", "another kind counts " + name);
                row.counts = MissionKindRow::Counts::Goods;
                row.goods = product->id;
            } else {
                row.animal = r.text(v, "animal");
                // The row keeps the producer's kind as text, and looking it up here stops a
                // misspelt animal at load instead of leaving a mission that counts nothing.
                if (!producers.find(row.animal))
                    r.fail("animal", "no producer \"" + row.animal + "\" in the producers table");
                row.counts = MissionKindRow::Counts::Animals;
            }
            row.picture = r.text(v, "picture");
            row.missing = r.text(v, "missing");
            // "emoji" is what the art baker draws the picture from, "word"
            // what the level table calls the goods.
            r.onlyColumns(
                v, {"kind", "money", "goods", "animal", "picture", "missing", "emoji", "word"},
                "missions");
        }));
}

MissionKindTable MissionKindTable::load(const std::string& assetDir, const ProductTable& products,
                                        const ProducerTable& producers) {
    return parse(kFile, readTableFile(assetDir, kFile, "missions"), products, producers);
}

bool MissionKindTable::countsGoods(const std::string& kind, ProductId product) const {
    const MissionKindRow* row = find(kind);
    // An unknown kind gives false, and so does a money or animal kind, whose goods id was never
    // set.
    return row && row->counts == MissionKindRow::Counts::Goods && row->goods == product;
}

const MissionKindTable& missionKinds(engine::Engine& engine) {
    return keptTable<MissionKindTable>(engine, [&](const std::string& assetDir) {
        return MissionKindTable::load(assetDir, products(engine), producers(engine));
    });
}

}  // namespace game
