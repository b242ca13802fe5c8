// Reading one row of a data table under assets/ (products, recipes, factory
// kinds): a bad cell throws SceneError naming the file, the row and the column.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/value.hpp"

namespace game {

struct TableReader {
    const std::string& file;
    std::string row;  // "products[2]", or the table's name for the whole table

    [[noreturn]] void fail(const std::string& field, const std::string& what) const;
    const engine::Value& need(const engine::Value& object, const std::string& field) const;
    int whole(const engine::Value& object, const std::string& field, int min) const;
    std::string text(const engine::Value& object, const std::string& field) const;
    // Fails on a column the table does not have.
    void onlyColumns(const engine::Value& object, std::initializer_list<const char*> columns,
                     const char* table) const;
};

// The rows of `table` in the file's text ({"<table>": [rows]}); each row an object.
const engine::Value::Array& tableRows(const std::string& file, const engine::Value& root,
                                      const char* table);
// The text of assetDir/name; a missing file throws SceneError naming it.
std::string readTableFile(const std::string& assetDir, const char* name, const char* table);

}  // namespace game
