// Where the renderers put a label's lines: one image per line, the block of
// lines centred on the anchor's height, each line aligned on the anchor.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render_backend.hpp"
#include "platform/draw_batcher.hpp"
#include "platform/letterbox.hpp"

namespace platform {

std::vector<std::string> splitLines(const std::string& text);

// The line height in output pixels a label's text is drawn at.
int textPixels(const engine::TextDraw& text, const Letterbox& box);

// Where an image of `width` x `height` output pixels showing line `line` of
// `count` goes on the output.
DrawRect lineRect(const engine::TextDraw& text, std::size_t line, std::size_t count,
                  const Letterbox& box, float width, float height);

}  // namespace platform
