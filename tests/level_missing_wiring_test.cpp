// Missing wiring in the shipped levels: a shipped template with one part taken
// out stops the load of a shipped level, naming the object and the field that
// lacks it; and every shipped template besides the level base's parts can be
// copied into a level as play copies them (bought animals, bears, laid goods),
// so no check a component makes when it is copied fails first in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene_error.hpp"
#include "support/test_game.hpp"

namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path templatePath(const std::string& name) {
    return std::filesystem::path(FARM_TEST_ASSET_DIR) / "templates" / (name + ".json");
}

Json shippedTemplate(const std::string& name) {
    std::ifstream in(templatePath(name));
    return Json::parse(std::string((std::istreambuf_iterator<char>(in)), {}));
}

// The components of `object` without those of `type`.
void dropComponent(Json& object, const std::string& type) {
    Json kept = Json::array();
    for (const Json& c : object["components"])
        if (c["type"] != type) kept.push_back(c);
    object["components"] = kept;
}

Json& component(Json& object, const std::string& type) {
    for (Json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
}

Json& child(Json& object, const std::string& name) {
    for (Json& c : object["children"])
        if (c["name"] == name) return c;
    throw std::runtime_error("no child " + name);
}

}  // namespace

TEST(LevelMissingWiring, APartTakenOutOfAShippedTemplateStopsTheLevelsLoad) {
    struct Case {
        const char* what;
        const char* templateName;
        std::function<void(Json&)> takeOut;  // on the template's "object"
        const char* level;
        const char* object;
        const char* field;
        const char* says;
    };
    const Case cases[] = {
        {"the truck's sound source", "Truck", [](Json& o) { dropComponent(o, "AudioSource"); },
         "GameLevel-01", "Truck", "components", "sound source"},
        {"the truck's collider", "Truck", [](Json& o) { dropComponent(o, "BoxCollider"); },
         "GameLevel-01", "Truck", "components", "box collider"},
        {"the map truck's body", "MapPicture",
         [](Json& o) { child(child(o, "MapTruck"), "Body")["tag"] = "Untagged"; }, "GameLevel-01",
         "Truck", "mapTruckBody", "MapTruckBody"},
        {"the map truck's price", "MapPicture",
         [](Json& o) { child(child(o, "MapTruck"), "Price")["tag"] = "Untagged"; }, "GameLevel-01",
         "Truck", "mapTruckMoneyText", "MapTruckMoneyText"},
        {"what a chicken lays", "Chicken",
         [](Json& o) { component(o, "PetManager").erase("product"); }, "GameLevel-01", "Chicken-1",
         "product", "lays"},
        {"the chicken's sound source", "Chicken", [](Json& o) { dropComponent(o, "AudioSource"); },
         "GameLevel-01", "Chicken-1", "components", "sound source"},
        {"the result panel", "ResultPanel", [](Json& o) { dropComponent(o, "ResultPanel"); },
         "GameLevel-01", "GameController", "finishPlane", "ResultPanel"},
        {"the result panel's picture", "ResultPanel",
         [](Json& o) { component(o, "ResultPanel")["levelStatus"] = nullptr; }, "GameLevel-01",
         "FinishPlane", "levelStatus", "sprite renderer"},
        {"the animal shop's sound source", "PetShop",
         [](Json& o) { dropComponent(o, "AudioSource"); }, "GameLevel-05", "PetShop", "components",
         "sound source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(std::filesystem::is_regular_file(templatePath(c.templateName)));
        Json broken = shippedTemplate(c.templateName);
        c.takeOut(broken["object"]);
        TestGame game;
        game.addTemplate(c.templateName, broken.dump());
        try {
            game.load(c.level);
            ADD_FAILURE() << c.level << " loaded";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.object(), c.object) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(e.reason().find(c.says), std::string::npos) << e.what();
        }
    }
}

// The bear is copied only in play: taken apart, its copy is refused there,
// naming it, rather than a bear arriving that can never be collected.
TEST(LevelMissingWiring, ABearThatCannotBeCollectedIsRefusedWhenCopied) {
    Json broken = shippedTemplate("Bear");
    dropComponent(broken["object"], "ProductController");
    TestGame game;
    game.addTemplate("Bear", broken.dump());
    game.load("GameLevel-06");
    try {
        game.engine().instantiate(engine::TemplateRef{"Bear"}, {0, 0, -0.1f}, {0, 180, 0});
        ADD_FAILURE() << "copied";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.object(), "Bear") << e.what();
        EXPECT_EQ(e.field(), "components") << e.what();
        EXPECT_NE(e.reason().find("ProductController"), std::string::npos) << e.what();
    }
}

// The level base's parts are built with every level, wired to one another;
// every other template is copied as it is.
TEST(LevelMissingWiring, EveryShippedTemplateCanBeCopiedIntoALevel) {
    std::set<std::string> baseParts;
    const Json base = shippedTemplate("LevelBase");
    for (const char* list : {"objects", "objectsAfterScene"})
        for (const Json& o : base[list]) baseParts.insert(o["template"].get<std::string>());
    int copied = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(FARM_TEST_ASSET_DIR) / "templates")) {
        const std::string name = entry.path().stem().string();
        if (!shippedTemplate(name).contains("object") || baseParts.count(name)) continue;
        SCOPED_TRACE(name);
        TestGame game;
        game.load("GameLevel-12");
        EXPECT_NO_THROW(
            game.engine().instantiate(engine::TemplateRef{name}, {0, 0, -0.1f}, {0, 180, 0}));
        EXPECT_NO_THROW(game.frames(2));
        ++copied;
    }
    ASSERT_GT(copied, 0);
}
