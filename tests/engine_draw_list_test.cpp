// What the renderer is handed: sprites and text in design pixels, back to front.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "engine/engine.hpp"
#include "engine/sprite_renderer.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

namespace {

// Both steps are checked: an index past the end or a text item in that place throws and fails the
// test, where plain indexing would read garbage.
const engine::SpriteDraw& sprite(const engine::DrawList& list, std::size_t i) {
    return std::get<engine::SpriteDraw>(list.items.at(i));
}

}  // namespace

// The camera stands at z -10 looking towards larger z, so a larger z is farther away and is drawn
// earlier: 2, then the two at 0, then -1, then the label at -2.
TEST(EngineDrawList, SortsBackToFrontAndSkipsHiddenThings) {
    TestGame game(1, true);
    game.addScene("S", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "background": [0.1, 0.2, 0.3, 1]}]},
        {"name": "Front", "position": [0, 0, -1], "components": [
            {"type": "SpriteRenderer", "material": {"texture": "front"}}]},
        {"name": "Back", "position": [0, 0, 2], "components": [
            {"type": "SpriteRenderer", "material": {"texture": "back"}}]},
        {"name": "SameDepthFirst", "components": [{"type": "SpriteRenderer", "material": {"texture": "a"}}]},
        {"name": "SameDepthSecond", "components": [{"type": "SpriteRenderer", "material": {"texture": "b"}}]},
        {"name": "Hidden", "components": [{"type": "SpriteRenderer", "visible": false}]},
        {"name": "Off", "active": false, "components": [{"type": "SpriteRenderer"}]},
        {"name": "Label", "position": [0, 0, -2], "scale": [1, 2, 1], "components": [
            {"type": "TextLabel", "text": "12", "fontSize": 0.5, "alignment": "Right"}]}]})");
    game.load("S");
    game.frame();
    const engine::DrawList& list = game.renderer().lastDrawList();
    EXPECT_EQ(list.clear, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    // Seven objects carry something drawable; the invisible renderer and the inactive object drop
    // out, which leaves five.
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_EQ(sprite(list, 0).texture, "back");
    // At equal depth the scene's own order decides, so a comes before b. An unstable sort could
    // swap them and make overlapping sprites flicker.
    EXPECT_EQ(sprite(list, 1).texture, "a");
    EXPECT_EQ(sprite(list, 2).texture, "b");
    EXPECT_EQ(sprite(list, 3).texture, "front");
    const auto& text = std::get<engine::TextDraw>(list.items[4]);
    EXPECT_EQ(text.text, "12");
    // The alignment reaches the renderer as a number, and Right arrives as 2.
    EXPECT_EQ(text.align, 2);
    // 0.5 units times a y scale of 2, at 72 pixels per unit (orthographic size 5).
    EXPECT_FLOAT_EQ(text.pixelHeight, 72);
    // The label stands at x 0, y 0, which is the middle of the 1280 by 720 design picture.
    EXPECT_EQ(text.anchor, (engine::Vec2{640, 360}));
}

// The hen has an uneven scale, a turn and an offset position together, so applying them in the
// wrong order would move the corners away from the expected pixels.
TEST(EngineDrawList, SpriteCornersFollowTheTransformAndMaterialWindow) {
    TestGame game(1, true);
    game.addScene("S", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Hen", "position": [1, 1, 0], "scale": [2, 1, 1], "rotation": [0, 180, 0],
         "components": [{"type": "SpriteRenderer", "material": {"texture": "hen",
            "offset": [0.25, 0.5], "scale": [0.25, 0.5], "color": [1, 0, 0, 0.5]}}]}]})");
    game.load("S");
    game.frame();
    const auto& s = sprite(game.renderer().lastDrawList(), 0);
    // Turned half round about y: the quad's left corners land on the right.
    EXPECT_NEAR(s.corners[0].x, 640 + 72 * 2, 1e-3);  // bottom-left of the quad
    // The quad's lower left corner is (-0.5, -0.5). Scaling makes it (-1, -0.5), the half turn (1,
    // -0.5) and the position (2, 0.5), which is pixel (784, 396). Pixel y grows upwards here, as
    // world y does.
    EXPECT_NEAR(s.corners[0].y, 360 + 72 * 0.5f, 1e-3);
    // The lower right corner goes the other way: 0.5 scales to 1, turns to -1 and moves to world x
    // 0, the middle of the picture.
    EXPECT_NEAR(s.corners[1].x, 640, 1e-3);
    EXPECT_NEAR(s.corners[2].y, 360 + 72 * 1.5f, 1e-3);
    EXPECT_EQ(s.uvMin, (engine::Vec2{0.25f, 0.5f}));
    // The window's far corner is offset plus scale: 0.25 + 0.25 = 0.5 across and 0.5 + 0.5 = 1 up.
    EXPECT_EQ(s.uvMax, (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(s.tint, (engine::Color{1, 0, 0, 0.5f}));
}

TEST(EngineDrawList, ABackendThatOnlySavesPicturesGetsOnlyTheFramesItSaves) {
    TestGame game(1, true);
    game.renderer().setDrawsEveryFrame(false);
    // The texture name is pasted between two raw strings; the second one begins with the quote
    // that closes it.
    auto scene = [](const std::string& texture) {
        return R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera"}]},
            {"name": "S", "components": [{"type": "SpriteRenderer", "material": {"texture": ")" +
               texture + R"("}}]}]})";
    };
    game.addScene("First", scene("first"));
    game.addScene("Second", scene("second"));
    // Second is loaded further down through the scene manager by name, not through the test's own
    // load call, and is listed for that.
    game.engine().scenes().addToBuildList("Second");
    game.load("First");
    game.frames(30);
    // Thirty frames were stepped, yet none was handed over because nothing asked for a picture.
    EXPECT_EQ(game.renderer().framesRendered(), 0);

    // A save hands over the frame last stepped, once.
    game.find("S")->getComponent<engine::SpriteRenderer>()->material.texture = "moved";
    // The new texture name has to be stepped once before the save, since a save hands over the
    // last stepped frame and not the current field values.
    game.frame();
    game.engine().saveScreenshot("unused.png");
    game.engine().saveScreenshot("unused.png");
    // The second save of the same frame adds no rendering, so the count is 1 and not 2.
    EXPECT_EQ(game.renderer().framesRendered(), 1);
    EXPECT_EQ(sprite(game.renderer().lastDrawList(), 0).texture, "moved");

    // A scene load keeps the old scene's last frame as the one to save.
    game.engine().scenes().load("Second");
    game.frame();
    // No save was asked for here; the change of scene itself hands over the old scene's last
    // frame, because after it the objects needed to draw that frame are gone.
    EXPECT_EQ(game.renderer().framesRendered(), 2);
    EXPECT_EQ(sprite(game.renderer().lastDrawList(), 0).texture, "moved");
    game.frame();
    game.engine().saveScreenshot("unused.png");
    // One more frame has now been stepped in the new scene, so the save shows its sprite.
    EXPECT_EQ(sprite(game.renderer().lastDrawList(), 0).texture, "second");
}

TEST(EngineDrawList, ALoadedSceneNamesEveryTextureItsSpritesUseOnce) {
    TestGame game(1, true);
    game.addScene("S", R"({"objects": [
        {"name": "A", "components": [{"type": "SpriteRenderer", "material": {"texture": "a"}}]},
        {"name": "B", "components": [{"type": "SpriteRenderer", "material": {"texture": "b"}}]},
        {"name": "AgainA", "components": [{"type": "SpriteRenderer", "material": {"texture": "a"}}]},
        {"name": "Panel", "active": false, "children": [
            {"name": "C", "components": [{"type": "SpriteRenderer", "material": {"texture": "c"}}]}]},
        {"name": "Label", "components": [{"type": "TextLabel", "text": "x"}]}]})");
    game.load("S");
    // The names are copied, so sorting them leaves the renderer's list alone. They are sorted
    // because the order of preparation is not part of the promise. No frame has run yet, so the
    // list comes from the load itself.
    auto names = game.renderer().preparedTextures();
    std::sort(names.begin(), names.end());
    // Inactive panels too: opening one later must not stall on decoding.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}
