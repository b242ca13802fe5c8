/*
 * Paints the button textures: wide and round bases, round buttons with a symbol, and the animal
 * buttons in an on and an off state. ButtonStyle::paint draws each base from a shape and a colour
 * set, then a glyph or an emoji layer goes on top. The round buttons come from one table in
 * bake(), whose rows are turned into images by iconButton(), while the animal buttons follow the
 * kit's producers. Emoji are prepared on a canvas of their own, so their shadow is made from the
 * emoji alone before they are stacked on the base.
 */
#include "button_baker.hpp"

#include <numbers>
#include <optional>
#include <string>

#include "button_style.hpp"
#include "effects.hpp"
#include "icon_painter.hpp"
#include "painter.hpp"

namespace baker {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDepth = 7.0f;
// Two pixels above the centre of the circle in roundBase(), which is at y 62. Glyphs and emoji on
// round buttons are placed from this point, so moving it moves them all.
const Vec2 kFace{64, 60};  // centre of a round button's face, above its lip

Canvas wideButton(const ButtonColours& c) {
    Canvas img(256, 96);
    Painter p(img);
    // A corner radius of 36 on a height of 76 is just short of a full half circle, 38.
    ButtonStyle::paint(p, Shape::roundedRect(8, 8, 240, 76, 36), c, kDepth);
    return img;
}

Canvas roundBase(const ButtonColours& c) {
    Canvas img(128, 128);
    Painter p(img);
    ButtonStyle::paint(p, Shape::circle({64, 62}, 54), c, kDepth);
    return img;
}

Shape roundedPolygon(std::vector<Vec2> pts, float r) {
    return Shape::polygon(std::move(pts)).grown(-r).grown(r);
}

// The drawn symbols, all centred on the button face.
Shape pauseGlyph() {
    return Shape::unite(Shape::roundedRect(kFace.x - 20, kFace.y - 24, 14, 48, 5),
                        Shape::roundedRect(kFace.x + 6, kFace.y - 24, 14, 48, 5));
}
Shape playGlyph() {
    // Reaches 16 to the left but 26 to the right on purpose: the triangle's centre of mass then
    // lies 2 pixels left of the middle, where a box-centred one would lie 7 left and look off
    // balance.
    return roundedPolygon(
        {{kFace.x - 16, kFace.y - 26}, {kFace.x + 26, kFace.y}, {kFace.x - 16, kFace.y + 26}}, 5);
}
Shape menuGlyph() {
    // Three bars 10 high start at -22, -5 and 12 from the centre, which leaves equal gaps of 7.
    Shape s = Shape::roundedRect(kFace.x - 24, kFace.y - 22, 48, 10, 5);
    s = Shape::unite(s, Shape::roundedRect(kFace.x - 24, kFace.y - 5, 48, 10, 5));
    return Shape::unite(s, Shape::roundedRect(kFace.x - 24, kFace.y + 12, 48, 10, 5));
}
Shape restartGlyph() {
    Shape ring = Shape::arc(kFace, 22, 6, -0.35f * kPi, 1.35f * kPi);
    // 0.454 and -0.891 are the cosine and sine of -0.35 pi, the first angle given to the arc, so
    // the arrowhead sits on the ring at about (74, 40). Change the angle or the radius 22 and this
    // point must change too.
    Vec2 tip{kFace.x + 22 * 0.454f, kFace.y - 22 * 0.891f};
    Shape head = roundedPolygon({tip + Vec2{-4, -14}, tip + Vec2{16, 4}, tip + Vec2{-8, 14}}, 2);
    return Shape::unite(ring, head);
}
Shape arrowGlyph(bool right) {
    // The points are written for an arrow to the right; s = -1 mirrors them about the face's
    // centre, so the tip at 26 lands at x 38 instead of 90.
    float s = right ? 1.0f : -1.0f;
    auto at = [s](float x, float y) { return Vec2{kFace.x + s * x, kFace.y + y}; };
    return roundedPolygon(
        {at(-24, -7), at(2, -7), at(2, -22), at(26, 0), at(2, 22), at(2, 7), at(-24, 7)}, 3);
}
// A chevron: the map's page buttons, unlike the back arrow.
Shape pageGlyph(bool right) {
    // The sign is the reverse of arrowGlyph()'s, as these points describe a chevron to the left:
    // its corner is at -12 * s, so right gives +12 with the arms trailing back to -10.
    const float s = right ? -1.0f : 1.0f;
    return Shape::unite(Shape::capsule(kFace + Vec2{-12 * s, 0}, kFace + Vec2{10 * s, -20}, 8),
                        Shape::capsule(kFace + Vec2{-12 * s, 0}, kFace + Vec2{10 * s, 20}, 8));
}
Shape nextGlyph() {
    Shape tri = roundedPolygon(
        {{kFace.x - 22, kFace.y - 24}, {kFace.x + 12, kFace.y}, {kFace.x - 22, kFace.y + 24}}, 4);
    // The bar begins at +12, where the triangle's tip ends, so the two join into one symbol from
    // -22 to +23.
    return Shape::unite(tri, Shape::roundedRect(kFace.x + 12, kFace.y - 24, 11, 48, 4));
}
Shape closeGlyph() {
    return Shape::unite(Shape::capsule(kFace + Vec2{-18, -18}, kFace + Vec2{18, 18}, 7),
                        Shape::capsule(kFace + Vec2{18, -18}, kFace + Vec2{-18, 18}, 7));
}

struct RoundButton {
    const char* name;
    ButtonColours colours;
    // Decides which fields count: when set, codePoint and label are not read; when empty, both
    // must be filled in.
    std::optional<Shape> glyph;
    const char* codePoint;  // emoji in place of a glyph
    const char* label;
    bool faded = false;  // the emoji greyed too: a switch that is off
};

Canvas iconButton(EmojiLibrary& emoji, const RoundButton& b) {
    Canvas img = roundBase(b.colours);
    Painter p(img);
    if (b.glyph) {
        ButtonStyle::glyph(p, *b.glyph);
    } else {
        // The emoji gets its own layer so that fading and shadow leave the button's colours alone.
        // Fading comes before the shadow, and stacking last.
        Canvas icon(128, 128);
        IconPainter::place(icon, emoji.get(b.codePoint, b.label), kFace, 66);
        if (b.faded) Effects::desaturate(icon, 0.9f, 0.8f);
        Effects::dropShadow(icon, 0, 3, 4, 0.45f);
        Effects::stack(img, icon);
    }
    return img;
}

Canvas petButton(EmojiLibrary& emoji, const std::string& codePoint, const std::string& label,
                 bool on) {
    Canvas img(128, 128);
    Painter p(img);
    ButtonStyle::paint(p, Shape::roundedRect(8, 8, 112, 108, 26),
                       on ? ButtonColours::yellow() : ButtonColours::grey(), kDepth);
    // A pale disc behind the animal lifts it off the button.
    p.fill(Shape::circle({64, 56}, 40),
           radialGradient({64, 50}, 44,
                          {{0, Colour::hex(0xffffff, 0.75f)}, {1, Colour::hex(0xffffff, 0.1f)}}));
    Canvas animal(128, 128);
    IconPainter::place(animal, emoji.get(codePoint, label), {64, 58}, 80, emoji.packageFound());
    Effects::dropShadow(animal, 0, 3, 4, 0.4f);
    Effects::stack(img, animal);
    // Unlike the faded flag in iconButton(), this runs after stacking, so the disc, the animal and
    // the already grey base are all dulled together.
    if (!on) Effects::desaturate(img, 0.85f, 0.78f);
    return img;
}
}  // namespace

void ButtonBaker::bake(ArtKit& kit) {
    kit.out.add("button_green", wideButton(ButtonColours::green()));
    kit.out.add("button_orange", wideButton(ButtonColours::orange()));
    kit.out.add("button_red", wideButton(ButtonColours::red()));
    kit.out.add("button_blue", wideButton(ButtonColours::blue()));
    kit.out.add("button_round", roundBase(ButtonColours::orange()));

    // A new round button needs only a row here; the name is also its texture name. Music on and
    // off use the same emoji, so the off row sets faded as well as a grey base to tell them apart.
    const RoundButton buttons[] = {
        {"btn_pause", ButtonColours::blue(), pauseGlyph(), nullptr, nullptr},
        {"btn_play", ButtonColours::green(), playGlyph(), nullptr, nullptr},
        {"btn_menu", ButtonColours::blue(), menuGlyph(), nullptr, nullptr},
        {"btn_restart", ButtonColours::orange(), restartGlyph(), nullptr, nullptr},
        {"btn_next", ButtonColours::green(), nextGlyph(), nullptr, nullptr},
        {"btn_back", ButtonColours::blue(), arrowGlyph(false), nullptr, nullptr},
        {"btn_page_next", ButtonColours::orange(), pageGlyph(true), nullptr, nullptr},
        {"btn_page_back", ButtonColours::orange(), pageGlyph(false), nullptr, nullptr},
        {"btn_close", ButtonColours::red(), closeGlyph(), nullptr, nullptr},
        {"btn_prize", ButtonColours::purple(), std::nullopt, "1f381", "gift"},
        {"btn_video", ButtonColours::purple(), std::nullopt, "1f3ac", "video"},
        {"btn_share", ButtonColours::blue(), std::nullopt, "1f4e4", "share"},
        {"btn_rate", ButtonColours::orange(), std::nullopt, "2b50", "rate"},
        {"btn_shop", ButtonColours::green(), std::nullopt, "1f6d2", "shop"},
        {"btn_exit", ButtonColours::red(), std::nullopt, "1f6aa", "exit"},
        {"btn_sound_on", ButtonColours::blue(), std::nullopt, "1f50a", "sound on"},
        {"btn_sound_off", ButtonColours::grey(), std::nullopt, "1f507", "sound off"},
        {"btn_music_on", ButtonColours::blue(), std::nullopt, "1f3b5", "music on"},
        {"btn_music_off", ButtonColours::grey(), std::nullopt, "1f3b5", "music off", true},
        {"btn_settings", ButtonColours::blue(), std::nullopt, "2699", "settings"},
    };
    for (const RoundButton& b : buttons) kit.out.add(b.name, iconButton(kit.emoji, b));

    // Each animal yields two textures, such as "pet_cow_on" and "pet_cow_off" for the look "cow".
    for (bool on : {true, false}) {
        std::string state = on ? "_on" : "_off";
        // Every producer of the producers table is sold in the animal shop.
        for (const ProducerArt& animal : kit.producers)
            kit.out.add("pet_" + animal.look + state,
                        petButton(kit.emoji, animal.emoji, animal.look, on));
        // The dog is added by hand, apart from the producers loop, so a producer with the look
        // "dog" would write to the same names.
        kit.out.add("pet_dog" + state, petButton(kit.emoji, "1f415", "dog", on));
    }
}

}  // namespace baker
