// Whole-image effects: blur, drop shadows, outlines and colour adjustments.
#pragma once

#include "canvas.hpp"
#include "shape.hpp"

namespace baker {

class Effects {
public:
    // Three box passes approximating a Gaussian of the given radius.
    static void blur(Canvas& image, float radius);
    // A dark, blurred copy of the image's silhouette, for drawing under it.
    static Canvas silhouette(const Canvas& image, Colour colour, float blurRadius);
    // A rim of the given width around the image's opaque parts, drawn behind it.
    static void outline(Canvas& image, float width, Colour colour);
    // Puts the image's own soft shadow beneath it, offset down and to the right.
    static void dropShadow(Canvas& image, float dx, float dy, float blurRadius, float opacity);
    static void desaturate(Canvas& image, float amount, float brightness);
    // The box around pixels more than slightly opaque (the whole image if none are).
    static Bounds opaqueBounds(const Canvas& image, float threshold = 0.1f);
    // Draws `over` on top of `base` at the same size.
    static void stack(Canvas& base, const Canvas& over, float opacity = 1.0f);
};

}  // namespace baker
