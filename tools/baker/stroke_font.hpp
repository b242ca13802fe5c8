// A tiny built-in stroke alphabet (A-Z) for labelling placeholder art without a font file.
#pragma once

#include "painter.hpp"

namespace baker {

class StrokeFont {
public:
    // Draws one capital letter centred at `centre`, `height` pixels tall.
    static void drawLetter(Painter& painter, char letter, Vec2 centre, float height, Colour c);
};

}  // namespace baker
