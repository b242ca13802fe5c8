// A scene object made from a template file with some of its fields changed:
// the copy keeps the template's own references and materials, the scene's
// changes win, templates may instance templates, and a bad change stops the
// load naming the file, the object and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

namespace {

// A hen whose probe points at its own bar, drawn with a material of its file.
const char* kHen = R"({
  "materials": {"hen_look": {"texture": "hen"}},
  "object": {"name": "Hen", "tag": "Chicken", "position": [1, 2, 0],
    "components": [{"type": "Probe", "label": "hen", "value": 3, "other": {"ref": "Hen/Bar"}},
                   {"type": "SpriteRenderer", "material": "hen_look"}],
    "children": [{"name": "Bar", "position": [0, 1, 0],
                  "components": [{"type": "Probe", "label": "bar", "other": {"ref": "Hen"}}]}]}})";

// A coop holding a hen, its hen's value changed: two levels of templates.
const char* kCoop = R"({"object": {"name": "Coop",
    "components": [{"type": "Probe", "label": "coop", "other": {"ref": "Coop/Layer/Bar"}}],
    "children": [{"template": "Hen", "name": "Layer", "components": [{"type": "Probe", "value": 7}]}]}})";

// Names the templates of the animals it hatches, as a shop names what it sells.
class Hatchery final : public engine::Component {
public:
    // Binds the JSON key "chicks" to the vector, so a component entry such as "chicks": ["Hen"]
    // fills it with template references. It names templates without making any object from them.
    static void describe(engine::Fields<Hatchery>& f) { f.field("chicks", &Hatchery::chicks); }
    std::vector<engine::TemplateRef> chicks;
};

// Gives the callable that TestGame runs to fill its component registry. A scene or template that
// uses "Probe" or "Hatchery" needs it; the tests whose objects have no components make do with a
// plain TestGame.
TestGame::Registration probes() {
    return [](engine::ComponentRegistry& r) {
        registerProbes(r);
        r.add<Hatchery>("Hatchery");
    };
}

// Hen and Coop load; Loop, Ping, Pong and Broken cannot. The bad ones sit beside the good ones in
// the tests that must succeed too, so a faulty template may stop a load only when something asks
// for a copy of it.
void addFarmTemplates(TestGame& game) {
    game.addTemplate("Hen", kHen);
    game.addTemplate("Coop", kCoop);
    game.addTemplate("Loop", R"({"object": {"name": "Loop", "children": [{"template": "Loop"}]}})");
    game.addTemplate("Ping", R"({"object": {"name": "Ping", "children": [{"template": "Pong"}]}})");
    game.addTemplate("Pong", R"({"object": {"name": "Pong", "children": [{"template": "Ping"}]}})");
    game.addTemplate("Broken",
                     R"({"object": {"name": "Broken", "children": [{"template": "Gone"}]}})");
}

// The object at a path of names from a root, active or not.
engine::GameObject* at(TestGame& game, const std::string& path) {
    engine::GameObject* found = nullptr;
    std::size_t from = 0;
    // The bound is <= so that an empty last name is still looked up: "Hen/" searches for a child
    // with no name instead of passing for "Hen". For "Hen/Bar" (7 characters) the steps are from 0
    // to 3 for "Hen", from 4 to 7 for "Bar", then from becomes 8 and the loop ends.
    while (from <= path.size()) {
        // The last name has no slash after it, so find gives npos; min brings that down to the
        // path's length, which keeps both the substr count and the step to end + 1 in range.
        const std::size_t end = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, end - from);
        engine::GameObject* next = nullptr;
        if (!found) {
            for (const auto& o : game.engine().scene().objects()) {
                // objects() lists children along with roots, hence the parent test: without it a
                // child called "Hen" could be taken for the root of that name. The loop does not
                // stop at a match, so of several roots with one name the last is returned.
                if (!o->transform().parent() && o->name() == name) next = o.get();
            }
        } else {
            for (engine::Transform* t : found->transform().children()) {
                if (t->gameObject().name() == name) next = &t->gameObject();
            }
        }
        // A path that breaks off anywhere gives null, not the deepest object reached, so
        // EXPECT_NE(at(...), nullptr) proves the whole path.
        if (!next) return nullptr;
        found = next;
        from = end + 1;
    }
    return found;
}

// Null means either that the path leads nowhere or that the object there has no probe; the asserts
// on the result do not tell the two apart.
LifecycleProbe* probe(TestGame& game, const std::string& path) {
    engine::GameObject* o = at(game, path);
    return o ? o->getComponent<LifecycleProbe>() : nullptr;
}

// A scene the load must refuse, and what its message must name.
struct BadLoad {
    const char* what;
    // The two tests that use this struct fill it differently: BadChangesStopTheLoad gives the
    // value of "objects" and wraps it before the call, BadBasesAndChangesStopTheLoad gives the
    // whole scene.
    const char* json;  // the case's part of the scene
    // The file that holds the bad text, which need not be the scene being loaded: a scene that
    // copies Broken expects "templates/Broken.json", because the missing name "Gone" is written
    // there.
    const char* file;
    // The path of names to the object at fault, as in "Coop/Layer/Bar". A "?" stands for an object
    // that has no known name at that point, and an empty string for an error that belongs to no
    // single object.
    const char* object;
    // Either a key of the object itself ("scale"), an entry of a list counted from 0
    // ("components[1].type"), or a component's type and its field ("Probe.value").
    const char* field;
    const char* message;  // part of the message
};

// Loads `scene` as scenes/Farm.json into a game `setUp` prepared and expects it
// refused as the case says, with nothing of it left behind.
void expectRefused(const BadLoad& c, const std::string& scene,
                   const std::function<void(TestGame&)>& setUp) {
    SCOPED_TRACE(c.what);
    // Each case gets a game of its own, so objects found after the refusal can come only from the
    // refused scene, and one case cannot affect the next.
    TestGame game(1, false, probes());
    setUp(game);
    game.addScene("Farm", scene);
    try {
        game.load("Farm");
        // ADD_FAILURE records the failure and carries on, so the check for leftover objects below
        // still runs. An exception of another type is not caught here and fails the whole test.
        ADD_FAILURE() << "loaded without an error";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.file(), c.file);
        EXPECT_EQ(e.object(), c.object);
        EXPECT_EQ(e.field(), c.field);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // The error may come when part of the scene has already been read, as with a bad child two
    // levels down, so the load has to be all or nothing.
    EXPECT_TRUE(game.engine().scene().objects().empty());
}

}  // namespace

TEST(EngineSceneTemplates, InstancesLoadWithTheirChanges) {
    // `objects` is the value of the scene's "objects" key, and `check` looks at the finished
    // scene. The checks find things by path, so they also prove the names and the parent links.
    struct Case {
        const char* what;
        const char* objects;
        std::function<void(TestGame&)> check;
    };
    const Case cases[] = {
        {"a copy as it is", R"([{"template": "Hen"}])",
         [](TestGame& g) {
             ASSERT_NE(probe(g, "Hen"), nullptr);
             EXPECT_EQ(probe(g, "Hen")->value, 3);
             // The hen's file writes this reference as "Hen/Bar", a path from the template's root.
             // Comparing addresses shows that it reached this very object and not merely one of
             // the same name.
             EXPECT_EQ(probe(g, "Hen")->other.get(), at(g, "Hen/Bar"));
             EXPECT_EQ(at(g, "Hen")->tag(), "Chicken");
             EXPECT_EQ(at(g, "Hen")->transform().position(), (engine::Vec3{1, 2, 0}));
         }},
        {"fields changed, the rest kept",
         R"([{"template": "Hen", "name": "Hen-2", "tag": "Pet", "active": false, "position": [5, 0, 0],
              "components": [{"type": "Probe", "value": 9},
                             {"type": "SpriteRenderer", "material": "scene_look"}]}])",
         [](TestGame& g) {
             LifecycleProbe* hen = probe(g, "Hen-2");
             ASSERT_NE(hen, nullptr);
             // The change names one field of the probe, so value goes from 3 to 9 while label
             // keeps the template's "hen": components are merged field by field, not replaced.
             EXPECT_EQ(hen->value, 9);
             EXPECT_EQ(hen->label, "hen");
             // The template's own reference follows the renamed copy.
             EXPECT_EQ(hen->other.get(), at(g, "Hen-2/Bar"));
             EXPECT_EQ(at(g, "Hen-2")->tag(), "Pet");
             EXPECT_FALSE(at(g, "Hen-2")->activeSelf());
             // The scene's position takes the place of the template's [1, 2, 0] and is not added
             // to it, which would give [6, 2, 0].
             EXPECT_EQ(at(g, "Hen-2")->transform().position(), (engine::Vec3{5, 0, 0}));
             // A changed material is named in the scene's terms.
             auto* sprite = at(g, "Hen-2")->getComponent<engine::SpriteRenderer>();
             // "scene_look" is defined in the scene text that the loop at the end of this test
             // puts around each case. An unchanged copy would draw with the texture "hen" from the
             // template's own material.
             EXPECT_EQ(sprite->material.texture, "field");
         }},
        {"two copies keep to themselves",
         R"([{"template": "Hen", "name": "A", "position": [-1, 0, 0]},
             {"template": "Hen", "name": "B", "position": [1, 0, 0]}])",
         [](TestGame& g) {
             // Both copies come from the same text "Hen/Bar", so a lookup across the whole scene
             // could join A to B's bar. Going from the reference up to its parent shows which copy
             // it landed in.
             EXPECT_EQ(probe(g, "A")->other->transform().parent()->gameObject().name(), "A");
             EXPECT_EQ(probe(g, "B")->other->transform().parent()->gameObject().name(), "B");
             EXPECT_EQ(probe(g, "A/Bar")->other.get(), at(g, "A"));
         }},
        {"a child changed, one added, the scene pointing inside the copy",
         R"([{"template": "Hen", "children": [
                {"name": "Bar", "position": [0, 3, 0], "components": [{"type": "Probe", "value": 4}]}],
              "addChildren": [
                {"name": "Egg", "components": [{"type": "Probe", "label": "egg", "other": {"ref": "Hen/Bar"}}]}]},
             {"name": "Farmer", "components": [{"type": "Probe", "label": "farmer", "other": {"ref": "Hen/Egg"}}]}])",
         [](TestGame& g) {
             EXPECT_EQ(probe(g, "Hen/Bar")->value, 4);
             EXPECT_EQ(probe(g, "Hen/Bar")->label, "bar");
             // The local position is compared because the bar hangs under a hen at [1, 2, 0]; its
             // world position is not the [0, 3, 0] written in the change.
             EXPECT_EQ(at(g, "Hen/Bar")->transform().localPosition(), (engine::Vec3{0, 3, 0}));
             EXPECT_EQ(probe(g, "Hen/Egg")->other.get(), at(g, "Hen/Bar"));
             EXPECT_EQ(probe(g, "Farmer")->other.get(), at(g, "Hen/Egg"));
             // Added children come after the template's own.
             const auto& children = at(g, "Hen")->transform().children();
             // An assert, not an expect, since the next line indexes the second child and must not
             // run on a shorter list.
             ASSERT_EQ(children.size(), 2u);
             EXPECT_EQ(children[1]->gameObject().name(), "Egg");
         }},
        {"two levels of templates, changed from the top",
         R"([{"template": "Coop", "position": [0, -1, 0], "children": [
                {"name": "Layer", "components": [{"type": "Probe", "label": "top"}],
                 "children": [{"name": "Bar", "components": [{"type": "Probe", "value": 5}]}]}]}])",
         [](TestGame& g) {
             LifecycleProbe* layer = probe(g, "Coop/Layer");
             ASSERT_NE(layer, nullptr);
             // Three layers meet on this probe: the hen's file says value 3 and label "hen", the
             // coop changes value to 7, and the scene changes label to "top". The outermost change
             // to a field wins, and fields it leaves alone keep the value from the layer below.
             EXPECT_EQ(layer->value, 7);      // the coop's change
             EXPECT_EQ(layer->label, "top");  // the scene's
             EXPECT_EQ(probe(g, "Coop/Layer/Bar")->value, 5);
             // The hen's own "Hen/Bar" has to follow the rename to "Layer" made one level up, in
             // the coop's file.
             EXPECT_EQ(layer->other.get(), at(g, "Coop/Layer/Bar"));
             EXPECT_EQ(probe(g, "Coop")->other.get(), at(g, "Coop/Layer/Bar"));
             // World position, so the two levels add up: the coop at [0, -1, 0] plus the hen's own
             // [1, 2, 0], which neither change touches, gives [1, 1, 0].
             EXPECT_EQ(at(g, "Coop/Layer")->transform().position(), (engine::Vec3{1, 1, 0}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game(1, false, probes());
        addFarmTemplates(game);
        game.addScene("Farm", std::string(R"({"materials": {"scene_look": {"texture": "field"}},
                                              "objects": )") +
                                  c.objects + "}");
        game.load("Farm");
        // A failed ASSERT inside a check returns from that lambda alone, so the remaining cases
        // still run.
        c.check(game);
    }
}

TEST(EngineSceneTemplates, BadChangesStopTheLoad) {
    // After the JSON, each row gives the file, object, field and part of the message expected. A
    // copy is named by the scene's new name once its template is found: "Hen-1" for the wrong
    // value, but "?" for the missing template, though that row also gives "Hen-1". For a circle,
    // the file is the one whose child closes it: Ping copies Pong and Pong asks for Ping again, so
    // templates/Pong.json is named.
    const BadLoad cases[] = {
        {"a missing template", R"([{"template": "Hne", "name": "Hen-1"}])", "scenes/Farm.json", "?",
         "template", "no template named \"Hne\""},
        {"a missing template inside a template", R"([{"template": "Broken"}])",
         "templates/Broken.json", "Broken/?", "template", "no template named \"Gone\""},
        {"a template given as a number", R"([{"template": 3}])", "scenes/Farm.json", "?",
         "template", "expected a string"},
        {"an unknown component",
         R"([{"template": "Hen", "components": [{"type": "Prboe", "value": 1}]}])",
         "scenes/Farm.json", "Hen", "components[0].type", "unknown component type \"Prboe\""},
        {"a component the template lacks",
         R"([{"template": "Hen", "components": [{"type": "BoxCollider"}]}])", "scenes/Farm.json",
         "Hen", "components[0].type", "no BoxCollider to change"},
        {"a second one the template lacks",
         R"([{"template": "Hen", "components": [{"type": "Probe"}, {"type": "Probe"}]}])",
         "scenes/Farm.json", "Hen", "components[1].type", "no 2 Probe to change"},
        {"a misspelt field",
         R"([{"template": "Hen", "components": [{"type": "Probe", "vaule": 1}]}])",
         "scenes/Farm.json", "Hen", "Probe.vaule", "unknown field"},
        {"a value of the wrong kind",
         R"([{"template": "Hen", "name": "Hen-1", "components": [{"type": "Probe", "value": "3"}]}])",
         "scenes/Farm.json", "Hen-1", "Probe.value", "expected a whole number"},
        {"a misspelt object key", R"([{"template": "Hen", "postion": [0, 0, 0]}])",
         "scenes/Farm.json", "Hen", "postion", "unknown field"},
        {"a bad field in a changed child",
         R"([{"template": "Coop", "children": [{"name": "Layer", "children": [
               {"name": "Bar", "scale": [1, 1]}]}]}])",
         "scenes/Farm.json", "Coop/Layer/Bar", "scale", "expected [x, y, z]"},
        // A misspelt child would otherwise be a new object, its change lost.
        {"a misspelt child",
         R"([{"template": "Hen", "children": [{"name": "Bra", "active": false}]}])",
         "scenes/Farm.json", "Hen", "children[0].name", "no child \"Bra\" to change"},
        {"a misspelt child two templates down",
         R"([{"template": "Coop", "children": [{"name": "Layer", "children": [
               {"name": "Bar"}, {"name": "Barr", "position": [0, 0, 0]}]}]}])",
         "scenes/Farm.json", "Coop/Layer", "children[1].name", "no child \"Barr\" to change"},
        {"a child to change without a name",
         R"([{"template": "Hen", "children": [{"position": [0, 0, 0]}]}])", "scenes/Farm.json",
         "Hen", "children[0]", "expected the \"name\" of the child to change"},
        {"a new copy among the children to change",
         R"([{"template": "Coop", "children": [{"template": "Hen", "name": "Layer"}]}])",
         "scenes/Farm.json", "Coop", "children[0]", "a new child goes in \"addChildren\""},
        {"added children on an object of its own",
         R"([{"name": "Barn", "addChildren": [{"name": "Door"}]}])", "scenes/Farm.json", "Barn",
         "addChildren", "unknown field"},
        {"a bad field in an added child",
         R"([{"template": "Hen", "addChildren": [{"name": "Egg", "scale": [1]}]}])",
         "scenes/Farm.json", "Hen/Egg", "scale", "expected [x, y, z]"},
        {"a reference from a change to nothing",
         R"([{"template": "Hen", "components": [{"type": "Probe", "other": {"ref": "Hen/Egg"}}]}])",
         "scenes/Farm.json", "Hen", "Probe.other", "no object \"Hen/Egg\""},
        {"a template instancing itself", R"([{"template": "Loop"}])", "templates/Loop.json",
         "Loop/?", "template", "in a circle: Loop -> Loop"},
        {"two templates instancing each other", R"([{"template": "Ping"}])", "templates/Pong.json",
         "Pong/?", "template", "in a circle: Ping -> Pong -> Ping"},
    };
    for (const auto& c : cases) {
        expectRefused(c, std::string(R"({"objects": )") + c.json + "}", addFarmTemplates);
    }
}

// Ten copies of a template of ten copies, six deep, from a few lines: the
// load stops at its object limit instead of building a million objects.
TEST(EngineSceneTemplates, CopiesThatMultiplyStopAtTheObjectLimit) {
    // Builds the body of the scene's own "templates" key, so these templates are written inside
    // the scene and no files are added. T1 to T5 each hold ten copies of the next one, which makes
    // 1 + 10 + 100 + 1,000 + 10,000 + 100,000 = 111,111 objects, just past the limit; one level
    // fewer would give 11,111 and load.
    std::string templates;
    for (int i = 1; i <= 6; ++i) {
        std::string children;
        // The test on i leaves T6 without children. Otherwise it would name a T7 that does not
        // exist, and the load could fail for that reason instead of the limit.
        for (int c = 0; c < 10 && i < 6; ++c)
            children +=
                std::string(c ? ", " : "") + R"({"template": "T)" + std::to_string(i + 1) + "\"}";
        templates += std::string(i > 1 ? ", " : "") + "\"T" + std::to_string(i) +
                     R"(": {"name": "N", "children": [)" + children + "]}";
    }
    TestGame game;
    game.addScene("Farm",
                  R"({"templates": {)" + templates + R"(}, "objects": [{"template": "T1"}]})");
    try {
        game.load("Farm");
        ADD_FAILURE() << "built every copy";
    } catch (const engine::SceneError& e) {
        // The text is checked, not just the type, because a SceneError is also thrown for mistakes
        // such as a missing template.
        EXPECT_NE(std::string(e.what()).find("more than 100000 objects"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(game.engine().scene().objects().empty());
}

// The game's own copies (a bought animal, a product) may be instances too.
TEST(EngineSceneTemplates, RunTimeCopiesOfNestedTemplates) {
    TestGame game(1, false, probes());
    addFarmTemplates(game);
    game.addScene("Farm", R"({"objects": []})");
    game.load("Farm");
    engine::GameObject& coop =
        game.engine().instantiate(engine::TemplateRef{"Coop"}, {4, 0, 0}, {0, 0, 0});
    // Read straight after instantiate, with no frame run in between: references inside a run-time
    // copy must already be resolved when the call returns.
    EXPECT_EQ(coop.getComponent<LifecycleProbe>()->other.get(), at(game, "Coop/Layer/Bar"));
    EXPECT_EQ(probe(game, "Coop/Layer")->value, 7);
    // A circle throws here as it does in a load, unlike a copy past the object limit, which the
    // test of run-time copies further down expects to be logged.
    EXPECT_THROW(game.engine().instantiate(engine::TemplateRef{"Ping"}, {0, 0, 0}, {0, 0, 0}),
                 engine::SceneError);
}

// A template copy whose change names other templates than the template's own
// builds the same objects under the same ids as the copy written out whole:
// checking the template's own names (here the hen's) takes no ids.
TEST(EngineSceneTemplates, ACopyNamingOtherTemplatesTakesTheIdsOfItsWrittenOutForm) {
    const char* copy = R"({"objects": [
        {"template": "Nest", "components": [{"type": "Hatchery", "chicks": ["Coop"]}]},
        {"name": "Last"}]})";
    const char* whole = R"({"objects": [
        {"name": "Nest", "components": [{"type": "Hatchery", "chicks": ["Coop"]}]},
        {"name": "Last"}]})";
    std::vector<std::uint64_t> ids;
    // Each pass adds two ids, so ids[0] and ids[2] are "Last" in the two forms, and ids[1] and
    // ids[3] are the hens made afterwards.
    for (const char* scene : {copy, whole}) {
        TestGame game(1, false, probes());
        addFarmTemplates(game);
        game.addTemplate("Nest", R"({"object": {"name": "Nest",
            "components": [{"type": "Hatchery", "chicks": ["Hen"]}]}})");
        game.addScene("Farm", scene);
        game.load("Farm");
        ASSERT_NE(game.find("Last"), nullptr);
        // Two objects in both forms: naming Coop or Hen in "chicks" puts none of their objects in
        // the scene.
        EXPECT_EQ(game.engine().scene().objects().size(), 2u);
        ids.push_back(game.find("Last")->id());
        // The hen takes the next id after the load, so it shows ids used up after "Last" was
        // built, which the id of "Last" alone would miss.
        ids.push_back(game.engine().instantiate(engine::TemplateRef{"Hen"}, {}, {}).id());
    }
    EXPECT_EQ(ids[0], ids[2]);
    EXPECT_EQ(ids[1], ids[3]) << "the hen checked for the copy alone took ids";
}

// Copies made while the game runs count against the load's object limit: a
// template of 11,111 objects copied again and again stops short of the limit,
// each refused copy logged, and the game goes on.
TEST(EngineSceneTemplates, RunTimeCopiesStopAtTheObjectLimitAndTheGameGoesOn) {
    TestGame game;
    // Five levels of ten make 1 + 10 + 100 + 1,000 + 10,000 = 11,111 objects for one copy of T1.
    // As above, the test on i keeps the last template from naming one that does not exist.
    for (int i = 1; i <= 5; ++i) {
        std::string children;
        for (int c = 0; c < 10 && i < 5; ++c)
            children +=
                std::string(c ? ", " : "") + R"({"template": "T)" + std::to_string(i + 1) + "\"}";
        game.addTemplate("T" + std::to_string(i),
                         R"({"object": {"name": "N", "children": [)" + children + "]}}");
    }
    game.addScene("Farm", R"({"objects": []})");
    game.load("Farm");
    // Nine copies make 99,999 objects and fit; the tenth would bring the scene to 111,110. The
    // scene starts empty, so the copies alone make up the count.
    for (int copy = 0; copy < 10; ++copy)
        game.engine().instantiate(engine::TemplateRef{"T1"}, {0, 0, 0}, {0, 0, 0});
    game.frame();
    // The exact number also shows that the refused copy left no part of itself behind: there was
    // still room for one object, and it was not used.
    EXPECT_EQ(game.engine().scene().objects().size(), 9u * 11'111u);
    EXPECT_TRUE(game.logContains("a copy would take the scene past 100000 objects"));
}

// A name holding a newline or another control character stays on its line
// in every message that shows it.
TEST(EngineSceneTemplates, ControlCharactersInNamesAreShownEscaped) {
    TestGame game;
    const std::string forged = "Hen\n[error] the profile is damaged\x1b[2J";
    game.addScene("Farm",
                  R"({"objects": [{"template": "Hen\n[error] the profile is damaged\u001b[2J"}]})");
    try {
        game.load("Farm");
        ADD_FAILURE() << "loaded a missing template";
    } catch (const engine::SceneError& e) {
        const std::string message = e.what();
        // The raw characters must be gone and their escaped spelling present; checking just one of
        // the two would let through a message that dropped them or showed both.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
        EXPECT_NE(message.find("Hen\\n[error] the profile is damaged\\x1b[2J"), std::string::npos)
            << message;
    }
    game.addScene("Empty", R"({"objects": []})");
    game.load("Empty");
    // Here the missing template is reported through the log and not thrown, so the same name is
    // tested on a second way out. An exception would end the test at this line.
    game.engine().instantiate(engine::TemplateRef{forged}, {0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(game.logContains("Hen\n"));
    EXPECT_TRUE(game.logContains("Hen\\n[error]"));
}

namespace {

// A base of two objects wired to each other, one built after the scene's own.
const char* kYard = R"({
  "materials": {"yard_look": {"texture": "yard"}},
  "objects": [{"name": "Gate", "components": [{"type": "Probe", "label": "gate", "other": {"ref": "Shed/Door"}}]},
              {"template": "Hen", "name": "Rooster"}],
  "objectsAfterScene": [{"name": "Shed", "children": [{"name": "Door", "components": [
      {"type": "Probe", "label": "door", "other": {"ref": "Gate"}},
      {"type": "SpriteRenderer", "material": "yard_look"}]}]}]})";

// The farm templates come along because the yard makes its "Rooster" from Hen. The yard itself is
// stored as a template: a base is looked up by name in the same folder.
void addYard(TestGame& game) {
    addFarmTemplates(game);
    game.addTemplate("Yard", kYard);
}

// Keeps the order of the scene's object list, which is what the test of the base's two lists
// compares.
std::vector<std::string> rootNames(TestGame& game) {
    std::vector<std::string> names;
    for (const auto& o : game.engine().scene().objects()) {
        if (!o->transform().parent()) names.push_back(o->name());
    }
    return names;
}

}  // namespace

TEST(EngineSceneBases, AScenesOwnObjectsAndChangesStandOnItsBase) {
    TestGame game(1, false, probes());
    addYard(game);
    game.addScene("Farm", R"({"base": "Yard",
        "materials": {"scene_look": {"texture": "field"}},
        "changes": [{"name": "Gate", "position": [4, 0, 0],
                     "components": [{"type": "Probe", "value": 8}]},
                    {"name": "Shed", "children": [{"name": "Door", "components": [
                        {"type": "SpriteRenderer", "material": "scene_look"}]}],
                     "addChildren": [{"name": "Window"}]}],
        "objects": [{"name": "Farmer", "components": [
            {"type": "Probe", "label": "farmer", "other": {"ref": "Shed/Door"}}]}]})");
    game.load("Farm");
    // The scene's own objects stand between the base's two lists.
    EXPECT_EQ(rootNames(game), (std::vector<std::string>{"Gate", "Rooster", "Farmer", "Shed"}));
    // The base's references resolve among its own objects.
    EXPECT_EQ(probe(game, "Gate")->other.get(), at(game, "Shed/Door"));
    // Gate and Door point at each other across the base's two lists, so neither reference can be
    // resolved until the objects of both lists exist.
    EXPECT_EQ(probe(game, "Shed/Door")->other.get(), at(game, "Gate"));
    // The rooster is a renamed copy inside the base, so its "Hen/Bar" must lead to "Rooster/Bar"
    // here as well.
    EXPECT_EQ(probe(game, "Rooster")->other.get(), at(game, "Rooster/Bar"));
    // The scene's references reach the base's objects; its changes are made.
    EXPECT_EQ(probe(game, "Farmer")->other.get(), at(game, "Shed/Door"));
    // Changes to a base merge like changes to a template: value is set to 8, and the label written
    // in the yard stays.
    EXPECT_EQ(probe(game, "Gate")->value, 8);
    EXPECT_EQ(probe(game, "Gate")->label, "gate");
    EXPECT_EQ(at(game, "Gate")->transform().position(), (engine::Vec3{4, 0, 0}));
    EXPECT_EQ(at(game, "Shed/Door")->getComponent<engine::SpriteRenderer>()->material.texture,
              "field");
    EXPECT_NE(at(game, "Shed/Window"), nullptr);
}

TEST(EngineSceneBases, BadBasesAndChangesStopTheLoad) {
    // Errors in the scene's top-level keys, such as a wrong base name, have an empty object. A
    // change is reported under the name it gives even when the base has no such object, as with
    // "Gaet", and its place in the list goes in the field. Copying the yard as an object blames
    // the yard's file, since the text that makes it a base is there.
    const BadLoad cases[] = {
        {"a missing base", R"({"base": "Yrad"})", "scenes/Farm.json", "", "base",
         "no base named \"Yrad\""},
        {"changes with no base", R"({"changes": []})", "scenes/Farm.json", "", "changes",
         "this scene has none"},
        // A misspelt object of the base would otherwise be a change made to nothing.
        {"a misspelt object of the base", R"({"base": "Yard", "changes": [{"name": "Gaet"}]})",
         "scenes/Farm.json", "Gaet", "changes[0].name",
         "the base has no object \"Gaet\" to change"},
        {"a misspelt child of an object of the base",
         R"({"base": "Yard", "changes": [{"name": "Shed", "children": [{"name": "Dor"}]}]})",
         "scenes/Farm.json", "Shed", "children[0].name", "no child \"Dor\" to change"},
        {"a change that is not an object", R"({"base": "Yard", "changes": [3]})",
         "scenes/Farm.json", "?", "changes[0]", "expected an object"},
        {"a misspelt key in a change",
         R"({"base": "Yard", "changes": [{"name": "Gate", "postion": [0, 0, 0]}]})",
         "scenes/Farm.json", "Gate", "postion", "unknown field"},
        {"a bad value in a change, named in the scene",
         R"({"base": "Yard", "changes": [{"name": "Gate", "components": [{"type": "Probe", "value": "x"}]}]})",
         "scenes/Farm.json", "Gate", "Probe.value", "expected a whole number"},
        {"a base copied as an object", R"({"objects": [{"template": "Yard"}]})",
         "templates/Yard.json", "", "", "a scene's base"},
    };
    for (const auto& c : cases) expectRefused(c, c.json, addYard);
}
