// A copy of the shipped asset folder with rows added to its tables and files
// added to its folders: every other entry is a link to the shipped one. Gone
// with the object.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

class AssetsWithRows {
public:
    // rows: a table's file ("recipes.json") and the rows to add to it, as
    // JSON text; files: a path under the folder and its text.
    AssetsWithRows(const std::map<std::string, std::string>& rows,
                   const std::map<std::string, std::string>& files) {
        namespace fs = std::filesystem;
        const fs::path shipped = FARM_TEST_ASSET_DIR;
        dir_ = fs::temp_directory_path() / ("farm_rows_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        link(shipped, dir_, files);
        for (const auto& [table, added] : rows) {
            fs::remove(dir_ / table);
            std::ifstream in(shipped / table);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            const auto last = text.rfind('}', text.rfind(']'));  // the last row's end
            text.insert(last + 1, ",\n    " + added);
            std::ofstream(dir_ / table) << text;
        }
        for (const auto& [path, text] : files) std::ofstream(dir_ / path) << text;
    }
    ~AssetsWithRows() { std::filesystem::remove_all(dir_); }
    AssetsWithRows(const AssetsWithRows&) = delete;
    AssetsWithRows& operator=(const AssetsWithRows&) = delete;

    std::string dir() const { return dir_.string(); }

private:
    // Links every entry of `from` into `to`; a folder that gets a file of its
    // own is made, its entries linked one by one.
    static void link(const std::filesystem::path& from, const std::filesystem::path& to,
                     const std::map<std::string, std::string>& files) {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            bool gets = false;
            for (const auto& [path, text] : files) gets = gets || path.starts_with(name + "/");
            if (gets && entry.is_directory())
                link(entry.path(), to / name, {});
            else
                fs::create_symlink(entry.path(), to / name);
        }
    }
    std::filesystem::path dir_;
};
