// The glossy, slightly raised look shared by buttons, markers and bars.
#pragma once

#include "painter.hpp"

namespace baker {

struct ButtonColours {
    Colour light, dark, rim;
    static ButtonColours green() {
        return {Colour::hex(0x8be35c), Colour::hex(0x34a02c), Colour::hex(0x1d5e17)};
    }
    static ButtonColours orange() {
        return {Colour::hex(0xffc24a), Colour::hex(0xf2780f), Colour::hex(0x8a3d00)};
    }
    static ButtonColours red() {
        return {Colour::hex(0xff7a6e), Colour::hex(0xd9302a), Colour::hex(0x7a1010)};
    }
    static ButtonColours blue() {
        return {Colour::hex(0x6fd0ff), Colour::hex(0x2d7fe6), Colour::hex(0x123f86)};
    }
    static ButtonColours purple() {
        return {Colour::hex(0xd49bff), Colour::hex(0x8a46d9), Colour::hex(0x47197d)};
    }
    static ButtonColours yellow() {
        return {Colour::hex(0xffe56b), Colour::hex(0xf5b400), Colour::hex(0x875c00)};
    }
    static ButtonColours grey() {
        return {Colour::hex(0xd5dae0), Colour::hex(0x8d96a1), Colour::hex(0x434a54)};
    }
};

class ButtonStyle {
public:
    // Paints a raised button in `shape`: a darker lip below, a gradient face, a gloss
    // highlight on the upper half and a soft shadow on the ground.
    static void paint(Painter& painter, const Shape& shape, const ButtonColours& colours,
                      float depth = 6.0f);
    // A white glyph with a dark, soft drop so it stands off the button face.
    static void glyph(Painter& painter, const Shape& shape, Colour ink = Colour::hex(0xffffff));
};

}  // namespace baker
