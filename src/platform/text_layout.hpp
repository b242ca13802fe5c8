// Where the renderers put what they draw: a sprite's corners and texture
// window on the output, and a label's lines (one image per line, the block of
// lines centred on the anchor's height, each line aligned on the anchor).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render_backend.hpp"
#include "platform/draw_batcher.hpp"
#include "platform/letterbox.hpp"

namespace platform {

// A sprite on the output: its corners (BL, BR, TR, TL), where each samples
// its texture's window (x0, y0)-(x1, y1) in image coordinates (0..1, rows
// running downward), and the box around them.
struct SpriteQuad {
    engine::Vec2 corners[4];
    engine::Vec2 uv[4];
    DrawRect bounds;
};
SpriteQuad spriteQuad(const engine::SpriteDraw& sprite, const Letterbox& box, float x0, float y0,
                      float x1, float y1);

std::vector<std::string> splitLines(const std::string& text);

// The line height in output pixels a label's text is drawn at.
int textPixels(const engine::TextDraw& text, const Letterbox& box);

// Where an image of `width` x `height` output pixels showing line `line` of
// `count` goes on the output.
DrawRect lineRect(const engine::TextDraw& text, std::size_t line, std::size_t count,
                  const Letterbox& box, float width, float height);

}  // namespace platform
