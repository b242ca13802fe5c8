// A line (or lines, split on '\n') of text placed in the world at its object's
// position. fontSize is the height of a line in world units, times the object's
// world y scale. Text is never mirrored by the transform.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

template <>
struct EnumNames<TextAlign> {
    static constexpr std::array names{"Left", "Center", "Right"};
};

class TextLabel final : public Component {
public:
    static void describe(Fields<TextLabel>& f) {
        f.field("text", &TextLabel::text)
            .field("font", &TextLabel::font, plainName)
            .field("fontSize", &TextLabel::fontSize, positive)
            .field("color", &TextLabel::color)
            .field("alignment", &TextLabel::alignment)
            .field("outline", &TextLabel::outline)
            .field("visible", &TextLabel::visible);
    }
    std::string text;
    std::string font = "Comfortaa-Bold";  // assets/fonts/<font>.ttf
    float fontSize = 0.5f;
    Color color{0.2f, 0.13f, 0.05f, 1};
    TextAlign alignment = TextAlign::Center;
    Color outline{0, 0, 0, 0};  // drawn around the glyphs when alpha > 0
    bool visible = true;
};

}  // namespace engine
