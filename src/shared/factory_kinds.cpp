#include "shared/factory_kinds.hpp"

#include <set>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/scene_loader.hpp"
#include "shared/table_reader.hpp"

namespace game {

namespace {
struct KindsSlot {
    std::optional<FactoryKindTable> table;
};
}  // namespace

FactoryKindTable FactoryKindTable::parse(const std::string& file, const std::string& text) {
    const engine::Value root = engine::SceneLoader::parse(file, text);
    const engine::Value::Array& list = tableRows(file, root, "factories");
    FactoryKindTable table;
    std::set<std::string> kinds, buildings;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Value& v = list[i];
        TableReader r{file, "factories[" + std::to_string(i) + "]"};
        FactoryKindRow row;
        row.kind = r.text(v, "kind");
        if (!kinds.insert(row.kind).second) r.fail("kind", "the kind is in the table twice");
        row.building = r.text(v, "building");
        if (!buildings.insert(row.building).second)
            r.fail("building", "another kind has that building");
        row.picture = r.text(v, "picture");
        row.sound = r.text(v, "sound");
        if (v.find("new")) {
            row.newLine = r.text(v, "new");
            row.taught = r.whole(v, "taught", 1);
        } else if (v.find("taught")) {
            r.fail("taught", "only a kind with a \"new\" line is taught");
        }
        if (v.find("hint")) row.hint = r.text(v, "hint");
        // "sign" and "look" are what the art baker draws the building with.
        r.onlyColumns(v,
                      {"kind", "building", "picture", "sound", "new", "taught", "hint", "sign",
                       "look"},
                      "factories");
        table.rows_.push_back(std::move(row));
    }
    return table;
}

FactoryKindTable FactoryKindTable::load(const std::string& assetDir) {
    return parse(kFile, readTableFile(assetDir, kFile, "factories"));
}

const FactoryKindRow* FactoryKindTable::find(const std::string& kind) const {
    for (const FactoryKindRow& row : rows_) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

const FactoryKindRow* FactoryKindTable::byBuilding(const std::string& building) const {
    for (const FactoryKindRow& row : rows_) {
        if (row.building == building) return &row;
    }
    return nullptr;
}

const FactoryKindTable& factoryKinds(engine::Engine& engine) {
    KindsSlot& slot = engine.scene().state<KindsSlot>();
    if (!slot.table) slot.table = FactoryKindTable::load(engine.config().assetDir);
    return *slot.table;
}

}  // namespace game
