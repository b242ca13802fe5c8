// A copy of the shipped asset folder whose products table has one more row:
// every other entry is a link to the shipped one. Gone with the object.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class AssetsWithProduct {
public:
    explicit AssetsWithProduct(const std::string& row) {
        namespace fs = std::filesystem;
        const fs::path shipped = FARM_TEST_ASSET_DIR;
        dir_ = fs::temp_directory_path() / ("farm_products_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "products.json")
                fs::create_symlink(entry.path(), dir_ / entry.path().filename());
        }
        std::ifstream in(shipped / "products.json");
        std::string table((std::istreambuf_iterator<char>(in)), {});
        const auto last = table.rfind('}', table.rfind(']'));  // the last row's end
        table.insert(last + 1, ",\n    " + row);
        std::ofstream(dir_ / "products.json") << table;
    }
    ~AssetsWithProduct() { std::filesystem::remove_all(dir_); }
    AssetsWithProduct(const AssetsWithProduct&) = delete;
    AssetsWithProduct& operator=(const AssetsWithProduct&) = delete;

    std::string dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};
