// A line (or lines, split on '\n') of text placed in the world at its object's
// position. fontSize is the height of a line in world units, times the object's
// world y scale. Text is never mirrored by the transform.
// A label with a `key` shows that key's text in the player's language
// (engine/strings.hpp): set when the label is created and again whenever the
// language changes; code that writes `text` itself takes it from the tables too.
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
            .field("key", &TextLabel::key)
            .field("font", &TextLabel::font, plainName)
            .field("fontSize", &TextLabel::fontSize, positive)
            .field("color", &TextLabel::color)
            .field("alignment", &TextLabel::alignment)
            .field("outline", &TextLabel::outline)
            .field("box", &TextLabel::box, nonNegative)
            .field("visible", &TextLabel::visible);
    }
    std::string text;
    std::string key;  // the text's key in the strings tables; empty: `text` as it is
    std::string font = "Comfortaa-Bold";  // assets/fonts/<font>.ttf
    float fontSize = 0.5f;
    Color color{0.2f, 0.13f, 0.05f, 1};
    TextAlign alignment = TextAlign::Center;
    Color outline{0, 0, 0, 0};  // drawn around the glyphs when alpha > 0
    // The room the text has, width and height in the same units as fontSize:
    // centred on the position's height, and across it centred, to the right
    // (Left) or to the left (Right) as aligned. [0, 0]: not given. Only the
    // layout checks read it: every text must fit its box in every language.
    Vec2 box{0, 0};
    bool visible = true;

    // Takes the key's text, when there is a key.
    void awake() override;
    // The key's text in the current language again (the language changed).
    void refreshText();
};

}  // namespace engine
