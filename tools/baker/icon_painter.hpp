// Shared drawing steps for icons: emoji placed by their visible outline, drop shadows,
// stars and sunbursts.
#pragma once

#include "compositor.hpp"
#include "emoji_library.hpp"
#include "painter.hpp"

namespace baker {

class IconPainter {
public:
    // Draws the emoji so that its visible part spans `size` pixels (longest side), centred.
    static void place(Canvas& target, const Emoji& emoji, Vec2 centre, float size,
                      bool mirror = false, float rotation = 0.0f, const DrawStyle& style = {});
    // A square icon of the emoji with a soft drop shadow, the look of every product icon.
    static Canvas icon(const Emoji& emoji, int size, float fill = 0.8f);
    // Adds the soft shadow of what is already drawn, for drawn (non-emoji) icons.
    static void shadowed(Canvas& image, float strength = 1.0f);

    static Shape star(Vec2 centre, float outer, float inner, int points = 5, float turn = 0.0f);
    // Alternating light rays behind a badge.
    static void sunburst(Painter& painter, Vec2 centre, float radius, Colour ray, int rays = 16,
                         float turn = 0.0f);
};

}  // namespace baker
