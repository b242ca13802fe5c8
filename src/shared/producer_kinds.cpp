/*
 * Reads the kinds of animals that lay goods into checked rows, tying each to a product that must
 * already be in the products table. A bad value stops the load at its row and column, so later
 * users need not check the rows again. The per-scene accessor fetches the products table while
 * loading this one.
 */
#include "shared/producer_kinds.hpp"

#include <set>

namespace game {

ProducerTable ProducerTable::parse(const std::string& file, const std::string& text,
                                   const ProductTable& products) {
    // Shared by all rows: pictures are named from the look, so two kinds with the same one would
    // share their pictures.
    std::set<std::string> looks;
    return ProducerTable(readKindRows<ProducerRow>(
        file, text, "producers",
        [&](const TableReader& r, const engine::Value& v, ProducerRow& row) {
            row.look = r.uniqueText(v, "look", looks, "another kind has that look");
            const std::string laid = r.text(v, "product");
            const ProductRow* product = products.find(ProductKey{{}, laid});
            // fail has to throw, since the next line dereferences product. Two kinds may lay the
            // same product; nothing here forbids it.
            if (!product) r.fail("product", "no product \"" + laid + "\" in the products table");
            row.product = product->id;
            row.eats = r.text(v, "eats");
            // The field grows grass and nothing else to eat.
            if (row.eats != "grass") r.fail("eats", "the field grows only \"grass\"");
            row.price = r.whole(v, "price", 0);
            // The bound is inclusive: 100000 passes and 100001 fails.
            if (row.price > kHighestPrice)
                r.fail("price", "no more than " + std::to_string(kHighestPrice));
            // An optional column: when it is absent the row keeps its default, false, and bears
            // leave the animal alone.
            if (const engine::Value* b = v.find("bearsTake")) {
                if (!b->isBool()) r.fail("bearsTake", "expected true or false");
                row.bearsTake = b->asBool();
            }
            const engine::Value& sounds = r.need(v, "sounds");
            if (!sounds.isObject()) r.fail("sounds", "expected {\"hungry\", \"die\", \"lay\"}");
            // A second reader whose row name is extended, so an error in the clips is reported
            // under "producers[1].sounds" rather than just the row.
            const TableReader s{file, r.row + ".sounds"};
            row.hungrySfx = s.text(sounds, "hungry");
            row.dieSfx = s.text(sounds, "die");
            row.laySfx = s.text(sounds, "lay");
            s.onlyColumns(sounds, {"hungry", "die", "lay"}, "sounds");
            readTaught(r, v, row);
            // "emoji" and "art" are what the art baker draws it with, "words"
            // what the level table calls it.
            r.onlyColumns(v,
                          {"kind", "look", "emoji", "product", "eats", "price", "bearsTake",
                           "sounds", "new", "taught", "hint", "words", "art"},
                          "producers");
        }));
}

ProducerTable ProducerTable::load(const std::string& assetDir, const ProductTable& products) {
    return parse(kFile, readTableFile(assetDir, kFile, "producers"), products);
}

const ProducerTable& producers(engine::Engine& engine) {
    return keptTable<ProducerTable>(engine, [&](const std::string& assetDir) {
        return ProducerTable::load(assetDir, products(engine));
    });
}

}  // namespace game
