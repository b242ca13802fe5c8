/*
 * Turns design-space sprites and labels into output rectangles. Positions go through the
 * letterbox's designToWindow(), while line spacing is worked out in design units first;
 * splitLines() supplies the lines that lineRect() places one at a time.
 */
#include "platform/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

SpriteQuad spriteQuad(const engine::SpriteDraw& sprite, const Letterbox& box, float x0, float y0,
                      float x1, float y1) {
    // Image rows run downward, so v flips.
    const float u[4] = {sprite.uvMin.x, sprite.uvMax.x, sprite.uvMax.x, sprite.uvMin.x};
    const float v[4] = {sprite.uvMin.y, sprite.uvMin.y, sprite.uvMax.y, sprite.uvMax.y};
    SpriteQuad quad;
    // Starts inside out, so the first corner sets all four sides.
    quad.bounds = {1e30f, 1e30f, -1e30f, -1e30f};
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vec2 p = box.designToWindow(sprite.corners[i]);
        quad.corners[i] = p;
        quad.uv[i] = {x0 + u[i] * (x1 - x0), y0 + (1.0f - v[i]) * (y1 - y0)};
        quad.bounds = {std::min(quad.bounds.x0, p.x), std::min(quad.bounds.y0, p.y),
                       std::max(quad.bounds.x1, p.x), std::max(quad.bounds.y1, p.y)};
    }
    return quad;
}

// Empty lines are kept: "a\n" gives "a" and "", and empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// At least 1, so a tiny scale never asks for text of no height.
int textPixels(const engine::TextDraw& text, const Letterbox& box) {
    return std::max(1, static_cast<int>(std::lround(text.pixelHeight * box.scale)));
}

DrawRect lineRect(const engine::TextDraw& text, std::size_t line, std::size_t count,
                  const Letterbox& box, float width, float height) {
    const float centreY =
        text.anchor.y +
        ((static_cast<float>(count) - 1) / 2 - static_cast<float>(line)) * text.pixelHeight;
    const engine::Vec2 at = box.designToWindow({text.anchor.x, centreY});
    // 0 starts at the anchor, 2 ends there, and any other value centres.
    const float left = text.align == 0 ? at.x : text.align == 2 ? at.x - width : at.x - width / 2;
    return {left, at.y - height / 2, left + width, at.y + height / 2};
}

}  // namespace platform
