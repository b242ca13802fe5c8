/*
 * Saves each texture as it is added and keeps its size, grid and pixels in memory, so writeIndex
 * belongs after the last add. A failed write does not stop the run; it sets a flag that makes
 * writeIndex return false.
 */
#include "catalogue.hpp"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <iostream>

namespace baker {

void Catalogue::add(const std::string& name, const Canvas& image, int columns, int rows) {
    assert(columns >= 1 && rows >= 1);
    assert(std::none_of(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.name == name; }) &&
           "texture baked twice");
    std::string error;
    if (!image.savePng(dir_ + "/" + name + ".png", error)) {
        std::cerr << "farm_baker: error: cannot write " << dir_ << "/" << name << ".png: " << error
                  << "\n";
        failed_ = true;
    }
    // Recorded even when saving failed, which keeps entries_ and images_ in the same order and
    // length.
    entries_.push_back({name, image.width(), image.height(), columns, rows});
    images_.push_back(image);
}

bool Catalogue::writeIndex() {
    std::string path = dir_ + "/catalogue.json";
    std::ofstream out(path);
    out << "{\n  \"textures\": [\n";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        out << "    {\"name\": \"" << e.name << "\", \"width\": " << e.width
            << ", \"height\": " << e.height;
        // Only sheets get grid fields: a 384 pixel wide image with 3 columns is listed with
        // cell_width 128.
        if (e.columns > 1 || e.rows > 1)
            out << ", \"columns\": " << e.columns << ", \"rows\": " << e.rows
                << ", \"cell_width\": " << e.width / e.columns
                << ", \"cell_height\": " << e.height / e.rows;
        out << "}" << (i + 1 < entries_.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    // Closing flushes the buffer, so the test below also catches errors from the final write.
    out.close();
    if (!out) {
        std::cerr << "farm_baker: error: cannot write " << path << "\n";
        failed_ = true;
    }
    return !failed_;
}

}  // namespace baker
