// Writes baked textures as PNG files and lists them (size and sheet grid) in catalogue.json.
#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"

namespace baker {

class Catalogue {
public:
    explicit Catalogue(std::string textureDir) : dir_(std::move(textureDir)) {}

    // Saves <name>.png; a sheet passes its grid of cells. A failed write is reported and
    // remembered so the bake ends with an error.
    void add(const std::string& name, const Canvas& image, int columns = 1, int rows = 1);
    bool writeIndex();
    bool failed() const { return failed_; }

    struct Entry {
        std::string name;
        int width, height, columns, rows;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    // Every image as baked, for the contact sheet.
    const std::vector<Canvas>& images() const { return images_; }

private:
    std::string dir_;
    std::vector<Entry> entries_;
    std::vector<Canvas> images_;
    bool failed_ = false;
};

}  // namespace baker
