/*
 * Lays out the catalogue's in-memory images in rows of eight over a checkerboard and saves the
 * result as one PNG, without reading the texture files back.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <iostream>

#include "compositor.hpp"

namespace baker {

bool ContactSheet::write(const Catalogue& catalogue, const std::string& path, int thumb) {
    const auto& images = catalogue.images();
    int columns = 8;
    // Rounds up, so 9 images take 2 rows; an empty catalogue still gets one row below, which
    // avoids a sheet of zero height.
    int rows = static_cast<int>((images.size() + columns - 1) / columns);
    Canvas sheet(columns * (thumb + 8), std::max(1, rows) * (thumb + 8));
    // A checkerboard shows where the art is transparent.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.set(x, y,
                      ((x / 12 + y / 12) % 2) ? Colour::hex(0x9aa4ad) : Colour::hex(0x7d8790));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Canvas& img = images[i];
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Each tile has a 4 pixel margin on every side: with thumb = 160, image 9 sits in column
        // 1, row 1, centred at 168 + 4 + 80 = 252 both ways.
        float cx = col * (thumb + 8) + 4 + thumb / 2.0f, cy = row * (thumb + 8) + 4 + thumb / 2.0f;
        // Capped at 1, so small images keep their own size and only larger ones shrink.
        float k = std::min(1.0f, static_cast<float>(thumb) / std::max(img.width(), img.height()));
        Compositor(img).draw(sheet, Affine::translate(-img.width() / 2.0f, -img.height() / 2.0f)
                                        .thenScale(k, k)
                                        .thenTranslate(cx, cy));
    }
    std::string error;
    if (!sheet.savePng(path, error)) {
        std::cerr << "farm_baker: error: cannot write contact sheet " << path << ": " << error
                  << "\n";
        return false;
    }
    return true;
}

}  // namespace baker
