// Bad scene data stops the load with one message naming the file, the object
// and the field, and leaves nothing half built behind.
#include <gtest/gtest.h>

#include "engine/scene_error.hpp"
#include "engine/scene_loader.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

namespace {

// One refused input and the error it must give. The object and field are compared exactly, while
// the message need only appear somewhere in the full text.
struct BadScene {
    const char* what;
    // Either a whole scene file or the text of a single component, which the test wraps with
    // henWith. The pointer does not own its text, so a string built at run time must outlive the
    // table.
    const char* json;
    // The path from the root, such as "Coop/Hen". It is empty when the file is refused before any
    // object has been reached.
    const char* object;
    const char* field;
    const char* message;  // part of the message
};

// One of each kind of field, for wrong-type cases.
class Typed final : public engine::Component {
public:
    // The names given here are the JSON keys, and errors repeat them after the type name, as in
    // "Typed.count". Renaming one means changing the expected fields below.
    static void describe(engine::Fields<Typed>& f) {
        f.field("count", &Typed::count)
            .field("speed", &Typed::speed)
            .field("look", &Typed::look)
            .field("product", &Typed::product)
            .field("sound", &Typed::sound)
            .field("targets", &Typed::targets);
    }
    int count = 0;
    float speed = 0;
    engine::Material look;
    engine::TemplateRef product;
    engine::ClipRef sound;
    std::vector<engine::ObjectRef> targets;
};

// Probe is needed as well as Typed, because the dangling reference case uses a Probe's "other"
// field.
TestGame::Registration typedAndProbes() {
    return [](engine::ComponentRegistry& r) {
        registerProbes(r);
        r.add<Typed>("Typed");
    };
}

// Loads `json` as scenes/Bad.json and expects it refused as the case says.
void expectRefused(const std::string& what, const std::string& json, const std::string& object,
                   const std::string& field, const std::string& message) {
    TestGame game(1, false, typedAndProbes());
    // With Egg present, a case that misspells a template or gives it as a path fails because of
    // that name, not because there are no templates at all.
    game.addTemplate("Egg", R"({"object": {"name": "Egg"}})");
    game.addScene("Bad", json);
    try {
        game.load("Bad");
        // This records the failure without leaving the function, so the check for leftover objects
        // below still runs. An exception of another type is not caught here and fails the test by
        // itself.
        ADD_FAILURE() << what << ": loaded without an error";
    } catch (const engine::SceneError& e) {
        // The file is given relative to the asset folder, with its folder and extension, not as
        // the bare scene name passed to load.
        EXPECT_EQ(e.file(), "scenes/Bad.json") << what;
        EXPECT_EQ(e.object(), object) << what;
        EXPECT_EQ(e.field(), field) << what;
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
            << what << ": " << e.what();
    }
    // Nothing of the failed file is left in the scene.
    EXPECT_TRUE(game.engine().scene().objects().empty()) << what;
}

// The argument is the text inside the components array, so it may hold one entry or several
// separated by commas. The object is always called Hen, which is why the cases built on it expect
// that name.
std::string henWith(const std::string& components) {
    return R"({"objects": [{"name": "Hen", "components": [)" + components + "]}]}";
}

// A chain of objects, each the only child of the one before.
std::string chain(int depth) {
    // The text is built from both ends in a loop, so a depth of thousands does not use up the
    // test's own stack. A depth of 2 gives {"name": "N0", "children": [{"name": "N1"}]}.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "N)" + std::to_string(i) + "\"" +
                (i + 1 < depth ? R"(, "children": [)" : "");
        // Closers are put in front of the earlier ones, since the deepest object must close first.
        // The last object has no children array and needs only its brace.
        close = (i + 1 < depth ? "]}" : "}") + close;
    }
    return open + close;
}

}  // namespace

TEST(EngineSceneErrors, MessageNamesFileObjectAndField) {
    // Most fields are named by component type and key. Keys of the object itself stand alone, as
    // "scale" does, and list entries carry an index. The null in the ambiguous case is a valid
    // entry, so the fault must be placed at targets[1], not at the start of the list. Broken JSON
    // names neither object nor field, as nothing could be read from it.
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
    for (const auto& c : cases) expectRefused(c.what, c.json, c.object, c.field, c.message);
}

// Numbers a field cannot hold, sizes that make no sense and names that would
// reach outside the asset folder.
TEST(EngineSceneErrors, OutOfRangeNumbersAndPathNamesAreRefused) {
    // These two are named variables because the table keeps only their c_str() pointers, and a
    // temporary would be gone before the loop reads it. With ".json" added, 251 letters make 256
    // characters, one more than common file systems allow in a name.
    const std::string longTemplate =
        R"({"type": "Typed", "product": ")" + std::string(251, 'e') + R"("})";
    const std::string longTexture = R"({"type": "SpriteRenderer", "material": {"texture": ")" +
                                    std::string(251, 't') + R"("}})";
    // The two kinds of overflow are caught at different stages. 1e39 fits a double but not a
    // float, whose limit is about 3.4e38, so the field check refuses it and can name Typed.speed.
    // 1e400 does not even fit a double, so reading the JSON fails and no object is named. The int
    // cases sit one past each end of the range, where a narrowing cast before the check would hide
    // the fault.
    const BadScene cases[] = {
        {"1e10 for an int", R"({"type": "Typed", "count": 1e10})", "Hen", "Typed.count",
         "from -2147483648 to 2147483647, got 10000000000"},
        {"2^31 for an int", R"({"type": "Typed", "count": 2147483648})", "Hen", "Typed.count",
         "got 2147483648"},
        {"below an int", R"({"type": "Typed", "count": -2147483649})", "Hen", "Typed.count",
         "got -2147483649"},
        {"enum number past its names", R"({"type": "TextLabel", "alignment": 3})", "Hen",
         "TextLabel.alignment", "from 0 to 2, got 3"},
        {"2^31 for an enum", R"({"type": "TextLabel", "alignment": 2147483648})", "Hen",
         "TextLabel.alignment", "from 0 to 2"},
        {"beyond a float", R"({"type": "Typed", "speed": 1e39})", "Hen", "Typed.speed",
         "within the range of a float"},
        {"beyond a float in a colour", R"({"type": "Typed", "look": {"color": [1, 1, -1e300]}})",
         "Hen", "Typed.look.color", "within the range of a float"},
        {"infinity", R"({"type": "Typed", "speed": 1e400})", "", "", "1e400"},
        {"negative collider", R"({"type": "BoxCollider", "size": [1, -0.5, 1]})", "Hen",
         "BoxCollider.size", "cannot be negative"},
        {"zero font size", R"({"type": "TextLabel", "fontSize": 0})", "Hen", "TextLabel.fontSize",
         "above 0"},
        {"texture path", R"({"type": "Typed", "look": {"texture": "../../../etc/passwd"}})", "Hen",
         "Typed.look.texture", "plain name"},
        {"absolute texture", R"({"type": "SpriteRenderer", "material": {"texture": "/tmp/x"}})",
         "Hen", "SpriteRenderer.material.texture", "plain name"},
        {"template path", R"({"type": "Typed", "product": "../templates/Egg"})", "Hen",
         "Typed.product", "plain name"},
        {"sound path", R"({"type": "Typed", "sound": "sub/../../cluck"})", "Hen", "Typed.sound",
         "plain name"},
        {"font path", R"({"type": "TextLabel", "font": "../../fonts/x"})", "Hen", "TextLabel.font",
         "plain name"},
        // Longer than a file name may be: refused by name, not a file system error.
        {"251-character template", longTemplate.c_str(), "Hen", "Typed.product",
         "at most 200 characters"},
        {"251-character texture", longTexture.c_str(), "Hen", "SpriteRenderer.material.texture",
         "at most 200 characters"},
    };
    for (const auto& c : cases) {
        expectRefused(c.what, henWith(c.json), c.object, c.field, c.message);
    }
}

TEST(EngineSceneErrors, DeepNestingIsRefusedWithoutCrashing) {
    // This table owns its strings, unlike BadScene, because nearly all of its texts are put
    // together at run time.
    struct Case {
        const char* what;
        std::string json;
        std::string object, field, message;
    };
    // The brackets balance, so the text is valid JSON and depth is the only reason to refuse it.
    const std::string arrays = std::string(40'000, '[') + std::string(40'000, ']');
    const std::string limit = std::to_string(engine::SceneLoader::kMaxObjectDepth);
    // Names count from 0, so this path ends at the deepest object that is still allowed. The error
    // belongs to that object's "children" key, which holds the one child too many.
    std::string deepPath = "N0";
    for (int i = 1; i < engine::SceneLoader::kMaxObjectDepth; ++i)
        deepPath += "/N" + std::to_string(i);
    // Two limits are tested. The first two inputs break the limit on JSON nesting and are refused
    // before any object is known, so object and field are empty. The third is shallow enough to be
    // read and then breaks the loader's own limit on objects, which can say where. Each object
    // costs two JSON levels, its braces and its children array, so the two limits do not count the
    // same thing.
    const Case cases[] = {
        {"arrays 40,000 deep", henWith(R"({"type": "Typed", "targets": )" + arrays + "}"), "", "",
         "nest deeper than 64 levels"},
        {"children 10,000 deep", R"({"objects": [)" + chain(10'000) + "]}", "", "",
         "nest deeper than 64 levels"},
        {"children one past the limit",
         R"({"objects": [)" + chain(engine::SceneLoader::kMaxObjectDepth + 1) + "]}", deepPath,
         "children", "at most " + limit + " levels"},
    };
    for (const auto& c : cases) expectRefused(c.what, c.json, c.object, c.field, c.message);

    // The chain has no components, so this game needs no registered types. It checks the other
    // side of the limit: exactly the greatest depth must load.
    TestGame game;
    game.addScene("Deep", R"({"objects": [)" + chain(engine::SceneLoader::kMaxObjectDepth) + "]}");
    game.load("Deep");
    // The deepest object is found by name, which shows that the whole chain was built and not cut
    // short.
    EXPECT_NE(game.find("N" + std::to_string(engine::SceneLoader::kMaxObjectDepth - 1)), nullptr);
}

TEST(EngineSceneErrors, ADeepTemplateStopsTheSceneThatNamesIt) {
    TestGame game(1, false, typedAndProbes());
    // This stands outside the try block, so adding the template must not throw. The depth is only
    // noticed when a scene that names the template is loaded.
    game.addTemplate("Tower", R"({"object": )" + chain(5'000) + "}");
    game.addScene("Farm", henWith(R"({"type": "Typed", "product": "Tower"})"));
    try {
        game.load("Farm");
        ADD_FAILURE() << "loaded a scene naming a 5,000-deep template";
    } catch (const engine::SceneError& e) {
        // The error names the template's file, not the scene that led to it, so the message points
        // at the file that has to be edited.
        EXPECT_EQ(e.file(), "templates/Tower.json");
        EXPECT_NE(std::string(e.what()).find("nest deeper"), std::string::npos) << e.what();
    }
}

TEST(EngineSceneErrors, GoodValuesOfEveryFormLoad) {
    // Only Typed is registered, since this scene uses no probes.
    TestGame game(1, false, [](engine::ComponentRegistry& r) { r.add<Typed>("Typed"); });
    game.addTemplate("Egg", R"({"object": {"name": "Egg"}})");
    // The scene covers the accepted forms side by side: a material named from the scene's own
    // list, a whole number for a float, and references by bare name, by path and as null.
    game.addScene("Good", R"({
        "materials": {"hen": {"texture": "hen", "offset": [0, 0.5], "scale": [0.5, 0.5]}},
        "objects": [{"name": "T1"}, {"name": "Box", "children": [{"name": "T2"}]},
          {"name": "Hen", "scale": [-1, 1, 1], "components": [{"type": "Typed", "count": 3, "speed": 2,
            "look": "hen", "product": "Egg", "targets": [{"ref": "T1"}, {"ref": "Box/T2"}, null]}]}]})");
    game.load("Good");
    auto* typed = game.component<Typed>("Hen");
    // A fatal check, because the lines below read through the pointer.
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->count, 3);
    // A negative scale is valid data, unlike a negative collider size, so a check that refused
    // both would break the sprites.
    EXPECT_EQ(game.find("Hen")->transform().localScale().x, -1);  // how sprites face left
    EXPECT_EQ(typed->look.texture, "hen");
    // The material and its texture are both called "hen", so the texture alone would not show that
    // the material was looked up. The offset can only have come from the entry in the scene's
    // list.
    EXPECT_EQ(typed->look.textureOffset, (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(typed->product.name, "Egg");
    // The null entry keeps its place in the list, so the size is 3, not 2. The check is fatal
    // because the entries are indexed next.
    ASSERT_EQ(typed->targets.size(), 3u);
    EXPECT_EQ(typed->targets[0].get(), game.find("T1"));
    EXPECT_EQ(typed->targets[1].get(), game.find("T2"));
    // A null entry loads as an empty reference that tests false, so code that walks the list must
    // check each entry before using it.
    EXPECT_FALSE(typed->targets[2]);
}
