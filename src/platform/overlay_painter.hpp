// Drawing and hit-testing for the desktop stand-ins of outside services (test
// adverts, the share notice): plain boxes and text in design pixels (origin
// bottom left, y up), drawn over the scene.
#pragma once

#include <optional>
#include <string>

#include "engine/math.hpp"

namespace engine {
struct DrawList;
class Input;
}  // namespace engine

namespace platform {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    bool contains(engine::Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    engine::Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

// A box of one colour, or a texture of assets/textures tinted.
void addBox(engine::DrawList& list, const ScreenRect& rect, engine::Color colour,
            const std::string& texture = "white");
// One or more lines centred on `at` (align 0 left, 1 centre, 2 right).
void addText(engine::DrawList& list, const std::string& text, engine::Vec2 at, float pixelHeight,
             engine::Color colour, int align = 1);
// A labelled button: a coloured box (or a tinted texture) with its text in the middle.
void addButton(engine::DrawList& list, const ScreenRect& rect, const std::string& label,
               engine::Color colour, const std::string& texture = "white");

// Where a finger lifted or mouse button 0 was released this frame, if anywhere.
std::optional<engine::Vec2> releasedPointer(const engine::Input& input);

}  // namespace platform
