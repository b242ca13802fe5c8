/*
 * Checks and reads single cells of a data table, and finds and checks the table's list of rows. A
 * reader carries the file and row names, so each failed check can throw an error that says where
 * it happened. need is the base of the cell readers: whole and text go through it, and uniqueText
 * goes through text. For a whole table the order is readTableFile, parseTableText, tableRows, then
 * a reader for each row.
 */
#include "shared/table_reader.hpp"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/scene_error.hpp"
#include "engine/scene_loader.hpp"

namespace game {

void TableReader::fail(const std::string& field, const std::string& what) const {
    throw engine::SceneError(file, row, field, what);
}

const engine::Value& TableReader::need(const engine::Value& object,
                                       const std::string& field) const {
    const engine::Value* v = object.find(field);
    // fail does not return, so v is not null below. The reference given back points into object,
    // which must outlive its use.
    if (!v) fail(field, "every row needs it");
    return *v;
}

int TableReader::whole(const engine::Value& object, const std::string& field, int min) const {
    const engine::Value& v = need(object, field);
    const int max = std::numeric_limits<int>::max();
    // The range is tested before the cast, because converting a number that an int cannot hold is
    // undefined behaviour.
    if (!v.isInteger() || v.asNumber() < min || v.asNumber() > max) {
        fail(field, "expected a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", got " + v.kindName());
    }
    return static_cast<int>(v.asNumber());
}

std::string TableReader::text(const engine::Value& object, const std::string& field) const {
    const engine::Value& v = need(object, field);
    if (!v.isString() || v.asString().empty()) fail(field, "expected a name");
    return v.asString();
}

// seen belongs to the caller and must last for the whole table, with a separate set for each
// column that has to be unique.
std::string TableReader::uniqueText(const engine::Value& object, const std::string& field,
                                    std::set<std::string>& seen, const char* twice) const {
    std::string name = text(object, field);
    if (!seen.insert(name).second) fail(field, twice);
    return name;
}

// Catches a misspelt optional column, which would otherwise be ignored without a word. object must
// already be known to be an object, as tableRows makes sure for rows.
void TableReader::onlyColumns(const engine::Value& object,
                              std::initializer_list<const char*> columns, const char* table) const {
    for (const auto& member : object.asObject()) {
        bool known = false;
        for (const char* c : columns) known = known || member.key == c;
        if (!known) fail(member.key, std::string("not a column of the ") + table + " table");
    }
}

void readTaught(const TableReader& r, const engine::Value& object, TaughtRow& row) {
    // The two columns come as a pair: "new" without "taught" fails inside whole, and "taught"
    // without "new" fails below. With neither, the row keeps its empty line and place 0, which no
    // taught kind can have since places start at 1.
    if (object.find("new")) {
        row.newLine = r.text(object, "new");
        row.taught = r.whole(object, "taught", 1);
    } else if (object.find("taught")) {
        r.fail("taught", "only a kind with a \"new\" line is taught");
    }
    if (object.find("hint")) row.hint = r.text(object, "hint");
}

engine::Value parseTableText(const std::string& file, const std::string& text) {
    return engine::SceneLoader::parse(file, text);
}

// The array returned lives inside root, so the caller has to keep root while it reads the rows. An
// empty list passes.
const engine::Value::Array& tableRows(const std::string& file, const engine::Value& root,
                                      const char* table) {
    const engine::Value* list = root.isObject() ? root.find(table) : nullptr;
    if (!list || !list->isArray()) {
        TableReader{file, table}.fail("", std::string("expected {\"") + table + "\": [rows]}");
    }
    for (std::size_t i = 0; i < list->asArray().size(); ++i) {
        if (!list->asArray()[i].isObject()) {
            TableReader{file, std::string(table) + "[" + std::to_string(i) + "]"}.fail(
                "", "expected a row object");
        }
    }
    return list->asArray();
}

std::string readTableFile(const std::string& assetDir, const char* name, const char* table) {
    const std::string path = (std::filesystem::path(assetDir) / name).string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::SceneError(name, table, "", "cannot read " + path);
    std::ostringstream text;
    // An empty file sets the fail bit on text, yet str() still gives an empty string, which goes
    // to the caller as it is.
    text << in.rdbuf();
    return text.str();
}

}  // namespace game
