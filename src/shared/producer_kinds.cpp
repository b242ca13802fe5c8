#include "shared/producer_kinds.hpp"

#include <optional>
#include <set>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/scene_loader.hpp"
#include "shared/table_reader.hpp"

namespace game {

namespace {
struct ProducersSlot {
    std::optional<ProducerTable> table;
};
}  // namespace

ProducerTable ProducerTable::parse(const std::string& file, const std::string& text,
                                   const ProductTable& products) {
    const engine::Value root = engine::SceneLoader::parse(file, text);
    const engine::Value::Array& list = tableRows(file, root, "producers");
    ProducerTable table;
    std::set<std::string> kinds, looks;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Value& v = list[i];
        TableReader r{file, "producers[" + std::to_string(i) + "]"};
        ProducerRow row;
        row.kind = r.text(v, "kind");
        if (!kinds.insert(row.kind).second) r.fail("kind", "the kind is in the table twice");
        row.look = r.text(v, "look");
        if (!looks.insert(row.look).second) r.fail("look", "another kind has that look");
        const std::string laid = r.text(v, "product");
        const ProductRow* product = products.find(ProductKey{{}, laid});
        if (!product) r.fail("product", "no product \"" + laid + "\" in the products table");
        row.product = product->id;
        row.eats = r.text(v, "eats");
        // The field grows grass and nothing else to eat.
        if (row.eats != "grass") r.fail("eats", "the field grows only \"grass\"");
        row.price = r.whole(v, "price", 0);
        if (row.price > kHighestPrice)
            r.fail("price", "no more than " + std::to_string(kHighestPrice));
        if (const engine::Value* b = v.find("bearsTake")) {
            if (!b->isBool()) r.fail("bearsTake", "expected true or false");
            row.bearsTake = b->asBool();
        }
        const engine::Value& sounds = r.need(v, "sounds");
        if (!sounds.isObject()) r.fail("sounds", "expected {\"hungry\", \"die\", \"lay\"}");
        TableReader s{file, r.row + ".sounds"};
        row.hungrySfx = s.text(sounds, "hungry");
        row.dieSfx = s.text(sounds, "die");
        row.laySfx = s.text(sounds, "lay");
        s.onlyColumns(sounds, {"hungry", "die", "lay"}, "sounds");
        if (v.find("new")) {
            row.newLine = r.text(v, "new");
            row.taught = r.whole(v, "taught", 1);
        } else if (v.find("taught")) {
            r.fail("taught", "only a kind with a \"new\" line is taught");
        }
        if (v.find("hint")) row.hint = r.text(v, "hint");
        // "emoji" and "art" are what the art baker draws it with, "words" what
        // the level table calls it.
        r.onlyColumns(v,
                      {"kind", "look", "emoji", "product", "eats", "price", "bearsTake", "sounds",
                       "new", "taught", "hint", "words", "art"},
                      "producers");
        table.rows_.push_back(std::move(row));
    }
    return table;
}

ProducerTable ProducerTable::load(const std::string& assetDir, const ProductTable& products) {
    return parse(kFile, readTableFile(assetDir, kFile, "producers"), products);
}

const ProducerRow* ProducerTable::find(const std::string& kind) const {
    for (const ProducerRow& row : rows_) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

const ProducerTable& producers(engine::Engine& engine) {
    ProducersSlot& slot = engine.scene().state<ProducersSlot>();
    if (!slot.table) slot.table = ProducerTable::load(engine.config().assetDir, products(engine));
    return *slot.table;
}

}  // namespace game
