// Template copies: built fresh, placed where asked, awake before instantiate()
// returns, and their references point into the copy itself.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/engine.hpp"
#include "engine/scene_error.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

namespace {

// The reference leads two levels down, so a test can climb from Fill through Bar back to the copy
// it belongs to. The scale of 2 makes the bar's offset in the world differ from the one written
// here.
constexpr const char* kHen = R"({"object": {"name": "Hen", "scale": [2, 2, 1],
    "components": [{"type": "Probe", "label": "hen", "other": {"ref": "Hen/Bar/Fill"},
                    "logUpdates": false}],
    "children": [{"name": "Bar", "position": [1, 0, 0], "children": [{"name": "Fill"}]}]}})";

struct Templates : ::testing::Test {
    TestGame game{1, false, registerProbes};
    void SetUp() override {
        game.addTemplate("Hen", kHen);
        game.addScene("S", R"({"objects": []})");
        game.load("S");
    }
    engine::GameObject& copy(engine::Vec3 at, engine::Vec3 rotation = {}) {
        return game.engine().instantiate({"Hen"}, at, rotation);
    }
};

}  // namespace

TEST_F(Templates, ReferencesStayInsideEachCopy) {
    engine::GameObject& first = copy({0, 0, 0});
    engine::GameObject& second = copy({5, 0, 0});
    auto* a = first.getComponent<LifecycleProbe>();
    auto* b = second.getComponent<LifecycleProbe>();
    ASSERT_TRUE(a->other && b->other);
    EXPECT_NE(a->other.get(), b->other.get());
    // Fill, then Bar, then the hen: the climb must end at the very object that instantiate()
    // returned.
    EXPECT_EQ(&a->other->transform().parent()->parent()->gameObject(), &first);
    EXPECT_EQ(&b->other->transform().parent()->parent()->gameObject(), &second);
}

TEST_F(Templates, CopyIsPlacedAndAwakeBeforeInstantiateReturns) {
    engine::GameObject& hen = copy({3, -1, 0.5f}, {0, 180, 0});
    // The reference is already resolved when awake runs, and enable follows it. No start is listed
    // because no frame has run yet.
    EXPECT_EQ(probeEvents(game),
              (std::vector<std::string>{"hen awake other=Fill value=0", "hen enable"}));
    EXPECT_EQ(hen.transform().position(), (engine::Vec3{3, -1, 0.5f}));
    // The bar one unit to the right of the hen, turned half round and scaled by 2.
    engine::Vec3 bar = hen.transform().children()[0]->position();
    // The bar's offset of 1 is scaled to 2 and turned to -2, so x is 3 - 2 = 1. Turning is inexact
    // in floats, hence the small tolerance.
    EXPECT_NEAR(bar.x, 1, 1e-5);
    EXPECT_NEAR(bar.y, -1, 1e-5);
    EXPECT_NEAR(bar.z, 0.5f, 1e-5);
}

TEST_F(Templates, CopiesAreIndependent) {
    engine::GameObject& first = copy({0, 0, 0});
    // Changed before the second copy is made, so that a change leaking into the template would
    // show up there as 9 or as a scale of 1.
    first.getComponent<LifecycleProbe>()->value = 9;
    first.transform().setLocalScale({1, 1, 1});
    engine::GameObject& second = copy({0, 0, 0});
    EXPECT_EQ(second.getComponent<LifecycleProbe>()->value, 0);
    EXPECT_EQ(second.transform().localScale(), (engine::Vec3{2, 2, 1}));
}

TEST_F(Templates, MissingTemplateAtRunTimeIsLoggedAndTheGameGoesOn) {
    // The caller gets a real object at the asked place, so it needs no null check. After one frame
    // the scene is empty again, so the reference must not be kept beyond that.
    engine::GameObject& standIn = game.engine().instantiate({"Hne"}, {1, 2, 0});
    EXPECT_TRUE(game.logContains("No template named \"Hne\""));
    EXPECT_EQ(standIn.transform().position(), (engine::Vec3{1, 2, 0}));
    game.frame();
    EXPECT_TRUE(game.engine().scene().objects().empty());
}

namespace {
// Holds a template name and never copies it during a load, so an error while loading shows that
// the load itself follows such fields.
class Layer final : public engine::Component {
public:
    static void describe(engine::Fields<Layer>& f) { f.field("product", &Layer::product); }
    engine::TemplateRef product;
};
}  // namespace

TEST(EngineTemplateFiles, BrokenTemplateStopsTheSceneThatNamesIt) {
    TestGame game(1, false, [](engine::ComponentRegistry& r) { r.add<Layer>("Layer"); });
    // The comma before the closing brace makes this bad JSON. Adding it raises nothing here; the
    // error comes when a scene that names Egg loads.
    game.addTemplate("Egg", R"({"object": {"name": "Egg",}})");
    game.addScene("S", R"({"objects": [{"name": "Hen",
        "components": [{"type": "Layer", "product": "Egg"}]}]})");
    try {
        game.load("S");
        ADD_FAILURE() << "a scene naming a broken template loaded";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.file(), "templates/Egg.json");
        EXPECT_NE(std::string(e.what()).find("bad JSON"), std::string::npos);
    }
    EXPECT_TRUE(game.engine().scene().objects().empty());
}

TEST(EngineTemplateFiles, SceneOwnTemplatesCanBeCopied) {
    TestGame game(1, false, [](engine::ComponentRegistry& r) { r.add<Layer>("Layer"); });
    game.addScene("S", R"({"templates": {"Local": {"name": "L"}}, "objects": [{"name": "Hen",
        "components": [{"type": "Layer", "product": "Local"}]}]})");
    game.load("S");
    auto* layer = game.component<Layer>("Hen");
    // "Local" is the key that finds the template, "L" is the name its object gets.
    EXPECT_EQ(layer->instantiate(layer->product, {}).name(), "L");
}

// A template whose data is bad stops the scene that names it when the scene
// loads, with the template's file, object and field, instead of failing when
// a level first copies it: a chicken with a sheet of no columns, on the pet
// buttons of the shipped level that sells chickens.
TEST(EngineTemplateFiles, ATemplateWithBadDataStopsTheShippedLevelThatNamesIt) {
    TestGame game;
    std::ifstream in(std::string(FARM_SOURCE_DIR) + "/assets/templates/Chicken.json");
    std::string chicken((std::istreambuf_iterator<char>(in)), {});
    const std::string good = R"("tileX": 3)";
    const auto at = chicken.find(good);
    // Guards the replace below: the test stops here if the shipped file can't be read or no longer
    // has this exact text.
    ASSERT_NE(at, std::string::npos);
    chicken.replace(at, good.size(), R"("tileX": 0)");
    // The changed text goes in under the shipped name, so the level finds it in place of the good
    // one.
    game.addTemplate("Chicken", chicken);
    try {
        game.load("GameLevel-05");
        ADD_FAILURE() << "a level naming a broken chicken loaded";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.file(), "templates/Chicken.json");
        EXPECT_EQ(e.field(), "AtlasTextureAnimator.tileX");
        EXPECT_FALSE(e.object().empty());
    }
}
