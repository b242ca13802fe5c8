/*
 * Turns a renderer's draw list into sprites and texts that can be searched by texture prefix or by
 * position, and reads numbers and clocks out of text. The lists are filled once in the constructor
 * and keep the draw order. The searches return pointers into them, which hold only as long as the
 * view's contents do.
 */
#include "bot/screen_view.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace bot {

ScreenView::ScreenView(const engine::DrawList& list) {
    for (const auto& item : list.items) {
        if (const auto* sprite = std::get_if<engine::SpriteDraw>(&item)) {
            SeenSprite s;
            s.texture = sprite->texture;
            // The bounds start inside out, so the first corner replaces both; a rotated quad ends
            // up with the upright box around it.
            s.min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
            s.max = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
            for (const auto& c : sprite->corners) {
                s.min.x = std::min(s.min.x, c.x);
                s.min.y = std::min(s.min.y, c.y);
                s.max.x = std::max(s.max.x, c.x);
                s.max.y = std::max(s.max.y, c.y);
            }
            s.centre = {(s.min.x + s.max.x) / 2, (s.min.y + s.max.y) / 2};
            s.uvMin = sprite->uvMin;
            s.uvMax = sprite->uvMax;
            s.alpha = sprite->tint.a;
            if (s.alpha <= 0.01f) continue;  // drawn but invisible
            sprites_.push_back(std::move(s));
        } else if (const auto* text = std::get_if<engine::TextDraw>(&item)) {
            if (text->text.empty() || text->color.a <= 0.01f) continue;
            texts_.push_back({text->text, text->anchor, text->pixelHeight});
        }
    }
}

const std::vector<const SeenSprite*>& ScreenView::withTexture(std::string_view prefix) const {
    // An answer is worked out once per prefix, an empty one included. Map entries stay where they
    // are when others are added, so a reference returned earlier survives later searches.
    if (auto known = found_.find(prefix); known != found_.end()) return known->second;
    std::vector<const SeenSprite*> out;
    for (const auto& s : sprites_) {
        if (std::string_view(s.texture).starts_with(prefix)) out.push_back(&s);
    }
    return found_.emplace(std::string(prefix), std::move(out)).first->second;
}

bool ScreenView::shows(std::string_view prefix) const {
    return first(prefix) != nullptr;
}

const SeenSprite* ScreenView::first(std::string_view prefix) const {
    const auto& all = withTexture(prefix);
    return all.empty() ? nullptr : all.front();
}

const SeenText* ScreenView::textNear(engine::Vec2 point, float radius,
                                     bool (*accept)(const std::string&)) const {
    const SeenText* best = nullptr;
    // Starting at the radius makes it the limit: a text exactly that far away still counts, and of
    // two equally near the later drawn wins.
    float bestDistance = radius;
    for (const auto& t : texts_) {
        if (accept && !accept(t.text)) continue;
        const float d = std::hypot(t.anchor.x - point.x, t.anchor.y - point.y);
        if (d <= bestDistance) {
            best = &t;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<const SeenText*> ScreenView::textsRightOf(engine::Vec2 point, float reach,
                                                      float rowHeight) const {
    std::vector<const SeenText*> out;
    for (const auto& t : texts_) {
        // Only anchors are compared, not the extent of the text. From (100, 700) with a reach of
        // 260 and a row height of 40, anchors pass with y from 680 to 720 and x above 100 up to
        // 360.
        if (std::fabs(t.anchor.y - point.y) > rowHeight / 2) continue;
        if (t.anchor.x <= point.x || t.anchor.x > point.x + reach) continue;
        out.push_back(&t);
    }
    std::sort(out.begin(), out.end(),
              [](const SeenText* a, const SeenText* b) { return a->anchor.x < b->anchor.x; });
    return out;
}

std::optional<long long> readNumber(const std::string& text) {
    long long v = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(begin, end, v);
    // Stopping short of the end rejects mixed text such as "12/20". Empty text and numbers too
    // large for the type fail through the error code, as do a leading space or plus sign.
    if (ec != std::errc() || at != end) return std::nullopt;
    return v;
}

std::optional<int> readClock(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    auto minutes = readNumber(text.substr(0, colon));
    auto seconds = readNumber(text.substr(colon + 1));
    // Seconds need exactly two characters and a value below 60: "1:05" and "01:05" both give 65,
    // while "1:5" and "0:60" are refused.
    if (!minutes || !seconds || *minutes < 0 || *seconds < 0 || *seconds >= 60 ||
        text.size() - colon - 1 != 2)
        return std::nullopt;
    return static_cast<int>(*minutes * 60 + *seconds);
}

}  // namespace bot
