/*
 * Builds the table of factory kinds from JSON text, checking each row as it is read. load()
 * fetches the file's text and hands it to parse(), and factoryKinds() gives out the table kept
 * with the engine.
 */
#include "shared/factory_kinds.hpp"

#include <set>

namespace game {

FactoryKindTable FactoryKindTable::parse(const std::string& file, const std::string& text) {
    // Shared by all rows of one parse, which is how a building named twice is noticed.
    std::set<std::string> buildings;
    return FactoryKindTable(readKindRows<FactoryKindRow>(
        file, text, "factories",
        [&](const TableReader& r, const engine::Value& v, FactoryKindRow& row) {
            row.building = r.uniqueText(v, "building", buildings, "another kind has that building");
            row.picture = r.text(v, "picture");
            row.sound = r.text(v, "sound");
            readTaught(r, v, row);
            // "sign" and "look" are what the art baker draws the building with.
            r.onlyColumns(
                v,
                {"kind", "building", "picture", "sound", "new", "taught", "hint", "sign", "look"},
                "factories");
        }));
}

FactoryKindTable FactoryKindTable::load(const std::string& assetDir) {
    return parse(kFile, readTableFile(assetDir, kFile, "factories"));
}

const FactoryKindTable& factoryKinds(engine::Engine& engine) {
    return keptTable<FactoryKindTable>(engine, &FactoryKindTable::load);
}

}  // namespace game
