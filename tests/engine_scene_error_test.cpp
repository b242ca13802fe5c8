// Bad scene data stops the load with one message naming the file, the object
// and the field, and leaves nothing half built behind.
#include <gtest/gtest.h>

#include "engine/scene_error.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

namespace {

struct BadScene {
    const char* what;
    const char* json;
    const char* object;
    const char* field;
    const char* message;  // part of the message
};

// One of each kind of field, for wrong-type cases.
class Typed final : public engine::Component {
public:
    static void describe(engine::Fields<Typed>& f) {
        f.field("count", &Typed::count)
            .field("speed", &Typed::speed)
            .field("look", &Typed::look)
            .field("product", &Typed::product)
            .field("targets", &Typed::targets);
    }
    int count = 0;
    float speed = 0;
    engine::Material look;
    engine::TemplateRef product;
    std::vector<engine::ObjectRef> targets;
};

}  // namespace

TEST(EngineSceneErrors, MessageNamesFileObjectAndField) {
    const BadScene cases[] = {
        {"unknown component",
         R"({"objects": [{"name": "Hen", "components": [{"type": "Chickn"}]}]})", "Hen",
         "components[0].type", "unknown component type \"Chickn\""},
        {"unknown field",
         R"({"objects": [{"name": "Hen", "components": [{"type": "Typed", "cuont": 1}]}]})", "Hen",
         "Typed.cuont", "unknown field"},
        {"unknown object key", R"({"objects": [{"name": "Hen", "postion": [0, 0, 0]}]})", "Hen",
         "postion", "unknown field"},
        {"string for an int",
         R"({"objects": [{"name": "Hen", "components": [{"type": "Typed", "count": "3"}]}]})",
         "Hen", "Typed.count", "expected a whole number"},
        {"fraction for an int",
         R"({"objects": [{"name": "Hen", "components": [{"type": "Typed", "count": 2.5}]}]})",
         "Hen", "Typed.count", "expected a whole number"},
        {"bool for a float",
         R"({"objects": [{"name": "Hen", "components": [{"type": "Typed", "speed": true}]}]})",
         "Hen", "Typed.speed", "expected a number"},
        {"short vector", R"({"objects": [{"name": "Hen", "scale": [1, 1]}]})", "Hen", "scale",
         "expected [x, y, z]"},
        {"dangling ref in a nested child",
         R"({"objects": [{"name": "Coop", "children": [{"name": "Hen", "components": [
            {"type": "Probe", "other": {"ref": "Coop/Rooster"}}]}]}]})",
         "Coop/Hen", "Probe.other", "no object \"Coop/Rooster\""},
        {"ambiguous ref",
         R"({"objects": [{"name": "Egg"}, {"name": "Egg"}, {"name": "Hen", "components": [
            {"type": "Typed", "targets": [null, {"ref": "Egg"}]}]}]})",
         "Hen", "Typed.targets[1]", "ambiguous"},
        {"missing template",
         R"({"objects": [{"name": "Hen", "components": [{"type": "Typed", "product": "Eg"}]}]})",
         "Hen", "Typed.product", "no template named \"Eg\""},
        {"missing material",
         R"({"objects": [{"name": "Hen", "components": [{"type": "Typed", "look": "hen_wlak"}]}]})",
         "Hen", "Typed.look", "no material named \"hen_wlak\""},
        {"bad colour",
         R"({"objects": [{"name": "Hen", "components": [{"type": "Typed", "look": {"color": "#12"}}]}]})",
         "Hen", "Typed.look.color", "expected a colour"},
        {"bad JSON", R"({"objects": [{"name": "Hen",]})", "", "", "bad JSON"},
    };
    for (const auto& c : cases) {
        TestGame game(1, false, [](engine::ComponentRegistry& r) {
            registerProbes(r);
            r.add<Typed>("Typed");
        });
        game.addScene("Bad", c.json);
        try {
            game.load("Bad");
            ADD_FAILURE() << c.what << ": loaded without an error";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.file(), "scenes/Bad.json") << c.what;
            EXPECT_EQ(e.object(), c.object) << c.what;
            EXPECT_EQ(e.field(), c.field) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("scenes/Bad.json"), std::string::npos) << c.what;
        }
        // Nothing of the failed file is left in the scene.
        EXPECT_TRUE(game.engine().scene().objects().empty()) << c.what;
    }
}

TEST(EngineSceneErrors, GoodValuesOfEveryFormLoad) {
    TestGame game(1, false, [](engine::ComponentRegistry& r) { r.add<Typed>("Typed"); });
    game.addTemplate("Egg", R"({"object": {"name": "Egg"}})");
    game.addScene("Good", R"({
        "materials": {"hen": {"texture": "hen", "offset": [0, 0.5], "scale": [0.5, 0.5]}},
        "objects": [{"name": "T1"}, {"name": "Box", "children": [{"name": "T2"}]},
          {"name": "Hen", "components": [{"type": "Typed", "count": 3, "speed": 2,
            "look": "hen", "product": "Egg", "targets": [{"ref": "T1"}, {"ref": "Box/T2"}, null]}]}]})");
    game.load("Good");
    auto* typed = game.component<Typed>("Hen");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->count, 3);
    EXPECT_EQ(typed->look.texture, "hen");
    EXPECT_EQ(typed->look.textureOffset, (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(typed->product.name, "Egg");
    ASSERT_EQ(typed->targets.size(), 3u);
    EXPECT_EQ(typed->targets[0].get(), game.find("T1"));
    EXPECT_EQ(typed->targets[1].get(), game.find("T2"));
    EXPECT_FALSE(typed->targets[2]);
}
