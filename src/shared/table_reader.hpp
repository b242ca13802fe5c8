// Reading the data tables under assets/ (products, recipes, factory, producer
// and mission kinds): a bad cell throws SceneError naming the file, the row and
// the column. Also the pieces the kinds tables share: reading every row, a
// table looked up by its key column, the teaching columns, and the running
// game's copy kept with the scene's state.
#pragma once

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/value.hpp"

namespace game {

struct TableReader {
    const std::string& file;
    std::string row;  // "products[2]", or the table's name for the whole table

    [[noreturn]] void fail(const std::string& field, const std::string& what) const;
    const engine::Value& need(const engine::Value& object, const std::string& field) const;
    int whole(const engine::Value& object, const std::string& field, int min) const;
    std::string text(const engine::Value& object, const std::string& field) const;
    // A name that no earlier row of the table has in this column.
    std::string uniqueText(const engine::Value& object, const std::string& field,
                           std::set<std::string>& seen, const char* twice) const;
    // Fails on a column the table does not have.
    void onlyColumns(const engine::Value& object, std::initializer_list<const char*> columns,
                     const char* table) const;
};

// The file's text read as JSON; bad JSON throws SceneError naming the file.
engine::Value parseTableText(const std::string& file, const std::string& text);
// The rows of `table` in the file's text ({"<table>": [rows]}); each row an object.
const engine::Value::Array& tableRows(const std::string& file, const engine::Value& root,
                                      const char* table);
// The text of assetDir/name; a missing file throws SceneError naming it.
std::string readTableFile(const std::string& assetDir, const char* name, const char* table);

// Every row of `table` in the file's text, each made by read(reader, row)
// with a reader that names the row ("factories[1]").
template <typename Row, typename ReadRow>
std::vector<Row> readRows(const std::string& file, const std::string& text, const char* table,
                          ReadRow&& read);

// The rows of a kinds table: each names its "kind", no kind twice, and
// read(reader, object, row) reads the rest of the row.
template <typename Row, typename ReadRest>
std::vector<Row> readKindRows(const std::string& file, const std::string& text, const char* table,
                              ReadRest&& read);

// A table whose rows are found by one text column, the kind's name.
template <typename Row, std::string Row::*Key>
class KeyedRows {
public:
    explicit KeyedRows(std::vector<Row> rows = {}) : rows_(std::move(rows)) {}

    const Row* find(const std::string& key) const {
        for (const Row& row : rows_) {
            if (row.*Key == key) return &row;
        }
        return nullptr;
    }
    const std::vector<Row>& rows() const { return rows_; }

protected:
    std::vector<Row> rows_;
};

// The columns of a kind the career teaches: the start panel's "new" line with
// its place in the teaching order ("taught"), and the pointing hand's "hint".
struct TaughtRow {
    std::string newLine;  // the strings key of the start panel's line; empty: none
    int taught = 0;       // the line's place among the things the career teaches
    std::string hint;     // the strings key of the pointing hand's bubble; empty: none
};
void readTaught(const TableReader& r, const engine::Value& object, TaughtRow& row);

// The running game's copy of a table, read by load(assetDir) for the first
// caller in a scene and then kept with that scene's state.
template <typename Table, typename Load>
const Table& keptTable(engine::Engine& engine, Load&& load);

// ---- templates ----

template <typename Row, typename ReadRow>
std::vector<Row> readRows(const std::string& file, const std::string& text, const char* table,
                          ReadRow&& read) {
    const engine::Value root = parseTableText(file, text);
    const engine::Value::Array& list = tableRows(file, root, table);
    std::vector<Row> rows;
    rows.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TableReader r{file, std::string(table) + "[" + std::to_string(i) + "]"};
        rows.push_back(read(r, list[i]));
    }
    return rows;
}

template <typename Row, typename ReadRest>
std::vector<Row> readKindRows(const std::string& file, const std::string& text, const char* table,
                              ReadRest&& read) {
    std::set<std::string> kinds;
    return readRows<Row>(file, text, table, [&](const TableReader& r, const engine::Value& v) {
        Row row;
        row.kind = r.uniqueText(v, "kind", kinds, "the kind is in the table twice");
        read(r, v, row);
        return row;
    });
}

template <typename Table>
struct KeptTable {
    std::optional<Table> table;
};

template <typename Table, typename Load>
const Table& keptTable(engine::Engine& engine, Load&& load) {
    KeptTable<Table>& slot = engine.scene().state<KeptTable<Table>>();
    if (!slot.table) slot.table = load(engine.config().assetDir);
    return *slot.table;
}

}  // namespace game
