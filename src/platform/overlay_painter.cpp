/*
 * Turns rectangles and strings into items appended to the caller's draw list, and finds where a
 * pointer was let go. A button is a box followed by its label, so the text comes later in the list
 * than its background. Nothing is kept between calls, so callers add their items again for each
 * list.
 */
#include "platform/overlay_painter.hpp"

#include "engine/input.hpp"
#include "engine/render_backend.hpp"

namespace platform {

namespace {
constexpr const char* kFont = "Comfortaa-Bold";
}

void addBox(engine::DrawList& list, const ScreenRect& rect, engine::Color colour,
            const std::string& texture) {
    engine::SpriteDraw box;
    box.texture = texture;
    // Corners run from bottom left to bottom right, top right and top left.
    box.corners = {engine::Vec2{rect.x, rect.y}, engine::Vec2{rect.x + rect.w, rect.y},
                   engine::Vec2{rect.x + rect.w, rect.y + rect.h},
                   engine::Vec2{rect.x, rect.y + rect.h}};
    box.uvMin = {0, 0};
    box.uvMax = {1, 1};
    box.tint = colour;
    list.items.emplace_back(std::move(box));
}

void addText(engine::DrawList& list, const std::string& text, engine::Vec2 at, float pixelHeight,
             engine::Color colour, int align) {
    engine::TextDraw draw;
    draw.text = text;
    draw.font = kFont;
    draw.pixelHeight = pixelHeight;
    draw.anchor = at;
    draw.align = align;
    draw.color = colour;
    draw.outline = {0, 0, 0, 0};
    list.items.emplace_back(std::move(draw));
}

void addButton(engine::DrawList& list, const ScreenRect& rect, const std::string& label,
               engine::Color colour, const std::string& texture) {
    addBox(list, rect, colour, texture);
    // The label is sized from the button: a height of 60 gives text 27 pixels high.
    addText(list, label, rect.centre(), rect.h * 0.45f, {1, 1, 1, 1});
}

// Touches come before the mouse, and only the first ended touch is reported, even if several
// fingers lift in one frame.
std::optional<engine::Vec2> releasedPointer(const engine::Input& input) {
    for (const engine::Touch& t : input.touches()) {
        if (t.phase == engine::TouchPhase::Ended) return t.position;
    }
    if (input.mouseButtonUp(0)) {
        engine::Vec3 m = input.mousePosition();
        return engine::Vec2{m.x, m.y};
    }
    return std::nullopt;
}

}  // namespace platform
