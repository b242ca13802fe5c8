// A picture drawn on the CPU the way the OpenGL renderer draws the draw
// list: each sprite a parallelogram covering the pixels whose centres lie in
// it, its texture sampled bilinearly at those centres (edges clamped), tinted,
// and blended over what is there by its alpha. Headless runs save their
// pictures with it, with no GPU stack and no copy of the decoded textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"

namespace platform {

// Pixels as 0xAARRGGBB, rows top first, `pitch` pixels apart; not owned.
struct ArgbView {
    int width = 0, height = 0;
    std::size_t pitch = 0;
    const std::uint32_t* pixels = nullptr;
};

class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Black all over but the shown area (x, y, width, height), which gets
    // `rgb`; drawing stays inside the shown area.
    void clear(std::uint32_t rgb, int x, int y, int width, int height);
    // Draws `image` over the quad with `corners` (output pixels, y down: a
    // corner, its two neighbours at [1] and [3] and the opposite one) taking
    // its texels at `uv` (0..1, rows downward) at those corners, each texel
    // multiplied by `tint` (red, green, blue, alpha; 255 is unchanged).
    void drawQuad(const engine::Vec2 (&corners)[4], const engine::Vec2 (&uv)[4],
                  const ArgbView& image, const std::uint8_t (&tint)[4]);

    // The picture as rows of red, green and blue bytes, packed where it lies
    // (no second picture's worth of memory): drawing ends with it.
    const std::uint8_t* packRgbRows();

private:
    int width_, height_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, eight bits a channel as a frame buffer
};

}  // namespace platform
