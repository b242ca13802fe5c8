#include "platform/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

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

int textPixels(const engine::TextDraw& text, const Letterbox& box) {
    return std::max(1, static_cast<int>(std::lround(text.pixelHeight * box.scale)));
}

DrawRect lineRect(const engine::TextDraw& text, std::size_t line, std::size_t count,
                  const Letterbox& box, float width, float height) {
    const float centreY =
        text.anchor.y +
        ((static_cast<float>(count) - 1) / 2 - static_cast<float>(line)) * text.pixelHeight;
    const engine::Vec2 at = box.designToWindow({text.anchor.x, centreY});
    const float left = text.align == 0 ? at.x : text.align == 2 ? at.x - width : at.x - width / 2;
    return {left, at.y - height / 2, left + width, at.y + height / 2};
}

}  // namespace platform
