// Draws one canvas onto another through an affine map, with bilinear sampling and
// pre-halved copies of the source so that strong reductions stay smooth.
#pragma once

#include <vector>

#include "affine.hpp"
#include "canvas.hpp"

namespace baker {

struct DrawStyle {
    float opacity = 1.0f;
    Colour multiply{1, 1, 1, 1};  // tint applied to the source colour
    float grey = 0.0f;            // 0 keeps colour, 1 is fully desaturated
};

class Compositor {
public:
    explicit Compositor(const Canvas& source);

    // map takes source pixel coordinates to target pixel coordinates.
    void draw(Canvas& target, const Affine& map, const DrawStyle& style = {}) const;
    // Fits the source into the box (keeping its aspect) centred at (cx, cy), with
    // optional mirror, rotation about the box centre and scale factors.
    static Affine fit(const Canvas& source, float cx, float cy, float size, bool mirror = false,
                      float rotation = 0.0f);

    int width() const { return levels_.front().width; }
    int height() const { return levels_.front().height; }

private:
    struct Level {
        int width = 0, height = 0;
        std::vector<float> rgba;  // premultiplied
    };
    void sample(const Level& level, float x, float y, float out[4]) const;

    std::vector<Level> levels_;
};

}  // namespace baker
