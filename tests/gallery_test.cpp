// The art review scene: it loads, keeps a page for each kind of art, shows one
// page at a time, turns on N and on its button, and misses no baked texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene_loader.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "game/gallery_controller.hpp"
#include "support/test_game.hpp"

using game::GalleryController;

namespace {

// Returns every page that is switched on, in the gallery's order, so comparing the result with a
// list of one name checks both that the right page shows and that no other does.
std::vector<std::string> activePages(GalleryController& gallery) {
    std::vector<std::string> names;
    for (const auto& p : gallery.pages) {
        if (p && p->activeSelf()) names.push_back(p->name());
    }
    return names;
}

// Each test gets its own fixture and so its own game, which means pages turned in one test do not
// carry over to the next.
class GalleryScene : public ::testing::Test {
protected:
    void SetUp() override {
        game.load("Gallery");
        game.frame();
        gallery = game.component<GalleryController>("Gallery");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(gallery, nullptr);
        ASSERT_EQ(gallery->pages.size(), 8u);
    }
    TestGame game;
    // Not owned: the component belongs to the loaded scene, so the pointer is good only while that
    // scene stays loaded.
    GalleryController* gallery = nullptr;
};

}  // namespace

TEST_F(GalleryScene, OpensOnTheFirstPageAlone) {
    EXPECT_EQ(activePages(*gallery), std::vector<std::string>{"Icons and buttons"});
    EXPECT_EQ(game.component<engine::TextLabel>("PageTitle")->text, "Icons and buttons  (1 / 8)");
}

// One page per kind, each holding what it promises; sheet cells are windows
// into the sheet with v growing upward, so cell 0 is the top-left one.
TEST_F(GalleryScene, HasAPagePerKindOfArt) {
    struct Case {
        const char* object;
        const char* page;
        engine::Vec2 offset, scale;
    };
    const float third = 1.0f / 3, quarter = 0.25f;
    // For a sheet of n by n cells, counted row by row, the offset is (column / n, (n - 1 - row) /
    // n). Cell 5 of a 3 by 3 sheet is column 2, row 1, giving (2/3, 1/3); cell 15 of a 4 by 4
    // sheet is column 3, row 3, giving (3/4, 0). A picture that is no sheet has offset 0 and scale
    // 1.
    const Case cases[] = {
        {"product_egg", "Icons and buttons", {0, 0}, {1, 1}},
        {"bg_field", "Panels, buildings and backdrops", {0, 0}, {1, 1}},
        {"chicken_walk 0", "Creature sheets", {0, 2 * third}, {third, third}},
        {"bear_walk 5", "Creature sheets", {2 * third, third}, {third, third}},
        {"sheep_eat 0", "Creature sheets 2", {0, 2 * third}, {third, third}},
        {"grass_grow 15", "Grass and cage", {3 * quarter, 0}, {quarter, quarter}},
        {"cage 7", "Grass and cage", {third, 0}, {third, third}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Only the first page is on at this point and most of these objects sit on the others, so
        // the lookup has to reach objects on pages that are switched off.
        engine::GameObject* o = game.findAny(c.object);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->transform().parent(), nullptr);
        EXPECT_EQ(o->transform().parent()->gameObject().name(), c.page);
        const engine::Material& m = o->getComponent<engine::SpriteRenderer>()->material;
        EXPECT_NEAR(m.textureOffset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(m.textureOffset.y, c.offset.y, 1e-3);
        EXPECT_NEAR(m.textureScale.x, c.scale.x, 1e-3);
        EXPECT_NEAR(m.textureScale.y, c.scale.y, 1e-3);
    }
    // The sets are compared whole, so a label in an unexpected font fails as surely as a font that
    // no label uses.
    std::set<std::string> fonts;
    for (const auto& o : game.engine().scene().objects()) {
        if (auto* label = o->getComponent<engine::TextLabel>()) fonts.insert(label->font);
    }
    EXPECT_EQ(fonts, (std::set<std::string>{"Comfortaa-Bold", "DejaVuSans", "DejaVuSans-Bold"}));
}

TEST_F(GalleryScene, KeyNAndTheButtonTurnPagesAndWrap) {
    // Starts at the second page, because the first is already open, and ends with the first: eight
    // turns go once round.
    const std::vector<std::string> order = {"Icons and buttons 2",
                                            "Panels, buildings and backdrops",
                                            "Creature sheets",
                                            "Creature sheets 2",
                                            "Creature sheets 3",
                                            "Grass and cage",
                                            "Text styles",
                                            "Icons and buttons"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        // Even steps use the key and odd steps the button, so the last step, 7, which wraps round,
        // is made with the button.
        if (i % 2 == 0) {
            game.key(engine::Key::N);
        } else {
            game.tapObject("NextPage");
        }
        EXPECT_EQ(activePages(*gallery), std::vector<std::string>{order[i]});
    }
    EXPECT_EQ(game.component<engine::TextLabel>("PageTitle")->text, "Icons and buttons  (1 / 8)");
}

// The baker's catalogue lists every texture; the scene is generated from it and
// goes stale when the baker gains one.
TEST_F(GalleryScene, ShowsEveryBakedTexture) {
    std::filesystem::path path =
        std::filesystem::path(FARM_TEST_ASSET_DIR) / "textures" / "catalogue.json";
    std::ifstream in(path);
    // The catalogue exists only once the textures are baked; without it there is nothing to
    // compare with, so the test is skipped and not failed.
    if (!in) GTEST_SKIP() << "no baked catalogue at " << path;
    std::stringstream text;
    text << in.rdbuf();
    engine::Value catalogue = engine::SceneLoader::parse(path.string(), text.str());

    // A set, because the many cells of one sheet share a texture and need to count only once.
    std::set<std::string> shown;
    for (const auto& o : game.engine().scene().objects()) {
        if (auto* sprite = o->getComponent<engine::SpriteRenderer>())
            shown.insert(sprite->material.texture);
    }
    // The check runs one way: each texture in the catalogue must be shown, but one shown without
    // being in the catalogue passes unnoticed.
    for (const engine::Value& t : catalogue.find("textures")->asArray()) {
        const std::string& name = t.find("name")->asString();
        EXPECT_TRUE(shown.count(name))
            << name << " is missing: re-run tools/gallery/make_gallery.py";
    }
}
