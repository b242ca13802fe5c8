/*
 * Paints a chicken on a green field and saves it as three PNG files, each drawn afresh at its own
 * size, with lengths given as fractions of the side.
 */
#include "app_icon_baker.hpp"

#include <iostream>

#include "effects.hpp"
#include "icon_painter.hpp"
#include "painter.hpp"

namespace baker {

namespace {

// `maskable`: the green fills the whole square and the chicken keeps to the
// middle 60%, inside the safe circle of a maskable icon (80% across).
Canvas appIcon(EmojiLibrary& emoji, int size, bool maskable) {
    const float s = static_cast<float>(size);
    Canvas img(size, size);
    Painter p(img);
    const Paint field = verticalGradient(0, s, Colour::hex(0x8fd16a), Colour::hex(0x4e9a3a));
    if (maskable) {
        p.fill(Shape::roundedRect(0, 0, s, s, 0), field);
    } else {
        p.fill(Shape::roundedRect(s * 0.02f, s * 0.02f, s * 0.96f, s * 0.96f, s * 0.2f), field);
    }
    p.fill(Shape::circle({s / 2, s * 0.48f}, s * (maskable ? 0.3f : 0.38f)),
           radialGradient({s / 2, s * 0.44f}, s * 0.4f,
                          {{0, Colour::hex(0xffffff, 0.6f)}, {1, Colour::hex(0xffffff, 0.0f)}}));
    // A separate layer, so the shadow follows the chicken's outline and not the field's.
    Canvas chicken(size, size);
    IconPainter::place(chicken, emoji.get("1f413", "chicken"), {s / 2, s / 2},
                       s * (maskable ? 0.56f : 0.74f), emoji.packageFound());
    Effects::dropShadow(chicken, 0, s * 0.02f, s * 0.03f, 0.4f);
    Effects::stack(img, chicken);
    return img;
}

}  // namespace

bool AppIconBaker::bake(EmojiLibrary& emoji, const std::string& dir) {
    struct Icon {
        const char* file;
        int size;
        bool maskable;
    };
    const Icon icons[] = {{"icon-192.png", 192, false},
                          {"icon-512.png", 512, false},
                          {"icon-maskable-512.png", 512, true}};
    bool ok = true;
    for (const Icon& icon : icons) {
        std::string error;
        const std::string path = dir + "/" + icon.file;
        if (!appIcon(emoji, icon.size, icon.maskable).savePng(path, error)) {
            std::cerr << "farm_baker: error: cannot write " << path << ": " << error << "\n";
            // The loop goes on, so one failed file doesn't stop the rest.
            ok = false;
        }
    }
    return ok;
}

}  // namespace baker
