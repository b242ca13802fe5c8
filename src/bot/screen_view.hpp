// What a player sees in one frame: the sprites and text the engine handed the
// renderer, in design pixels (origin bottom left, y up). The bot reads the
// field only through this, never through the game's own state.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/render_backend.hpp"

namespace bot {

struct SeenSprite {
    std::string texture;
    engine::Vec2 centre;
    engine::Vec2 min, max;  // the drawn quad's screen bounds
    engine::Vec2 uvMin, uvMax;
    float alpha = 1;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool contains(engine::Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

struct SeenText {
    std::string text;
    engine::Vec2 anchor;
    float height = 0;
};

class ScreenView {
public:
    explicit ScreenView(const engine::DrawList& list);
    // The answers kept below point into this view's own sprites: moving keeps
    // them valid, a copy would not.
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;
    ScreenView(ScreenView&&) = default;
    ScreenView& operator=(ScreenView&&) = default;

    const std::vector<SeenSprite>& sprites() const { return sprites_; }
    const std::vector<SeenText>& texts() const { return texts_; }

    // Sprites whose texture starts with `prefix`, back to front.
    const std::vector<const SeenSprite*>& withTexture(std::string_view prefix) const;
    bool shows(std::string_view prefix) const;
    // The nearest sprite of that texture prefix, if any.
    const SeenSprite* first(std::string_view prefix) const;
    // The text nearest to `point` within `radius` pixels whose text matches `accept`.
    const SeenText* textNear(engine::Vec2 point, float radius,
                             bool (*accept)(const std::string&) = nullptr) const;
    // Texts on the row of `point` (within half a row of height) to its right,
    // up to `reach` pixels, left to right.
    std::vector<const SeenText*> textsRightOf(engine::Vec2 point, float reach,
                                              float rowHeight) const;

private:
    std::vector<SeenSprite> sprites_;
    std::vector<SeenText> texts_;
    // withTexture's answers by prefix: the bot asks the same few many times a
    // frame (every stored good asks for the slots).
    mutable std::map<std::string, std::vector<const SeenSprite*>, std::less<>> found_;
};

// "mm:ss" or "m:ss" read as seconds; nothing when the text is no clock.
std::optional<int> readClock(const std::string& text);
// A whole number, optionally signed; nothing when the text holds anything else.
std::optional<long long> readNumber(const std::string& text);

}  // namespace bot
