#include "shared/mission_kinds.hpp"

#include <optional>
#include <set>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/scene_loader.hpp"
#include "shared/producer_kinds.hpp"
#include "shared/table_reader.hpp"

namespace game {

namespace {
struct MissionKindsSlot {
    std::optional<MissionKindTable> table;
};
}  // namespace

MissionKindTable MissionKindTable::parse(const std::string& file, const std::string& text,
                                         const ProductTable& products,
                                         const ProducerTable& producers) {
    const engine::Value root = engine::SceneLoader::parse(file, text);
    const engine::Value::Array& list = tableRows(file, root, "missions");
    MissionKindTable table;
    std::set<std::string> kinds;
    std::set<ProductId> counted;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Value& v = list[i];
        TableReader r{file, "missions[" + std::to_string(i) + "]"};
        MissionKindRow row;
        row.kind = r.text(v, "kind");
        if (!kinds.insert(row.kind).second) r.fail("kind", "the kind is in the table twice");
        const int ways =
            (v.find("money") ? 1 : 0) + (v.find("goods") ? 1 : 0) + (v.find("animal") ? 1 : 0);
        if (ways != 1)
            r.fail("goods", "a kind counts one of \"money\": true, \"goods\" or \"animal\"");
        if (const engine::Value* m = v.find("money")) {
            if (!m->isBool() || !m->asBool()) r.fail("money", "expected true");
            row.counts = MissionKindRow::Counts::Money;
        } else if (v.find("goods")) {
            const std::string name = r.text(v, "goods");
            const ProductRow* product = products.find(ProductKey{{}, name});
            if (!product) r.fail("goods", "no product \"" + name + "\" in the products table");
            if (!counted.insert(product->id).second) r.fail("goods", "another kind counts " + name);
            row.counts = MissionKindRow::Counts::Goods;
            row.goods = product->id;
        } else {
            row.animal = r.text(v, "animal");
            if (!producers.find(row.animal))
                r.fail("animal", "no producer \"" + row.animal + "\" in the producers table");
            row.counts = MissionKindRow::Counts::Animals;
        }
        row.picture = r.text(v, "picture");
        row.missing = r.text(v, "missing");
        // "emoji" is what the art baker draws the picture from, "word" what
        // the level table calls the goods.
        r.onlyColumns(v,
                      {"kind", "money", "goods", "animal", "picture", "missing", "emoji", "word"},
                      "missions");
        table.rows_.push_back(std::move(row));
    }
    return table;
}

MissionKindTable MissionKindTable::load(const std::string& assetDir, const ProductTable& products,
                                        const ProducerTable& producers) {
    return parse(kFile, readTableFile(assetDir, kFile, "missions"), products, producers);
}

const MissionKindRow* MissionKindTable::find(const std::string& kind) const {
    for (const MissionKindRow& row : rows_) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

bool MissionKindTable::countsGoods(const std::string& kind, ProductId product) const {
    const MissionKindRow* row = find(kind);
    return row && row->counts == MissionKindRow::Counts::Goods && row->goods == product;
}

const MissionKindTable& missionKinds(engine::Engine& engine) {
    MissionKindsSlot& slot = engine.scene().state<MissionKindsSlot>();
    if (!slot.table) {
        slot.table =
            MissionKindTable::load(engine.config().assetDir, products(engine), producers(engine));
    }
    return *slot.table;
}

}  // namespace game
