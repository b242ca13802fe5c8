// The shipped level scenes: they load, carry the names and tags the level's
// components look for, and play out as a level should.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_error.hpp"
#include "engine/scene_manager.hpp"
#include "engine/text_label.hpp"
#include "goods/factory_controller.hpp"
#include "goods/hunger_controller.hpp"
#include "level/game_controller.hpp"
#include "shared/products.hpp"
#include "shared/upgrade_table.hpp"
#include "support/test_game.hpp"

using game::GameController;
using game::HungerController;

TEST(LevelSceneFiles, LevelsCarryTheNamesAndTagsTheGameLooksFor) {
    for (const char* scene : {"GameLevel-01", "GameLevel-02", "GameLevel-03", "GameLevel-04",
                              "GameLevel-05", "GameLevel-06", "GameLevel-07"}) {
        SCOPED_TRACE(scene);
        TestGame game;
        game.load(scene);
        game.frames(2);
        // Every level opens behind its start panel, with a pause page.
        EXPECT_NE(game.find("StartPanel"), nullptr);
        EXPECT_NE(game.findAny("PauseBtn"), nullptr);
        EXPECT_NE(game.findAny("PausePlane"), nullptr);
        engine::Scene& live = game.engine().scene();

        engine::GameObject* controller = live.findWithTag("GameController");
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(controller->getComponent<GameController>(), nullptr);

        engine::GameObject* hunger = live.find("Hunger");
        ASSERT_NE(hunger, nullptr);
        EXPECT_TRUE(hunger->compareTag("Hunger"));
        auto* store = hunger->getComponent<HungerController>();
        ASSERT_NE(store, nullptr);
        EXPECT_GE(store->hungerItemDummies.size(), 40u);
        EXPECT_NE(store->hungerArrow.get(), nullptr);
        EXPECT_GT(store->fullProgressBarLength, 0);

        // The result panel waits hidden, its buttons ready to be tapped.
        auto* level = controller->getComponent<GameController>();
        ASSERT_TRUE(level->finishPlane);
        EXPECT_FALSE(level->finishPlane->activeSelf());
        for (const char* button : {"MenuBtn", "RestartBtn", "NextLevelBtn"}) {
            engine::GameObject* b = game.findAny(button);
            ASSERT_NE(b, nullptr) << button;
            EXPECT_NE(b->getComponent<engine::BoxCollider>(), nullptr) << button;
        }
    }
}

// The money-only level is won with the debug key M; the win pays both prizes
// (the rule's for level 2) and unlocks the next level.
TEST(LevelSceneFiles, MoneyLevelWonThroughKeyM) {
    TestGame game;
    game.profile().setInt("PlayerMoney", 120);
    game.profile().setInt("userLevelAdvance", 1);
    game.load("GameLevel-02");
    game.seconds(1);
    EXPECT_FALSE(game.level().gameIsFinished);
    game.key(engine::Key::M);
    game.frame();
    EXPECT_TRUE(game.level().gameIsWon);
    EXPECT_TRUE(game.find("FinishPlane") != nullptr);
    const game::UpgradeTable& table = game::upgradeTable(game.engine());
    EXPECT_EQ(game.profile().getInt("PlayerMoney"),
              120 + table.winPrize().forLevel(2) + table.goldPrize().forLevel(2));
    EXPECT_EQ(game.profile().getInt("userLevelAdvance"), 2);
}

// Every career level pays the prizes the rule beside the upgrades' prices
// sets for its number, so that prices and prizes rise together; the rule
// rises with the level.
TEST(LevelSceneFiles, EveryCareerLevelPaysThePrizesOfTheRule) {
    TestGame game;
    const game::UpgradeTable& table = game::upgradeTable(game.engine());
    EXPECT_GT(table.winPrize().forLevel(30), table.winPrize().forLevel(1));
    int levels = 0;
    for (const std::string& scene : game.engine().scenes().buildList()) {
        if (!scene.starts_with("GameLevel-")) continue;
        SCOPED_TRACE(scene);
        ++levels;
        const int number = std::stoi(scene.substr(10));
        TestGame level;
        level.load(scene);
        auto* controller =
            level.engine().scene().findWithTag("GameController")->getComponent<GameController>();
        EXPECT_EQ(controller->missionPrize, table.winPrize().forLevel(number));
        EXPECT_EQ(controller->missionGoldPrize, table.goldPrize().forLevel(number));
    }
    EXPECT_GE(levels, 30);
}

// Left alone, the first level is lost at its fail time and the profile keeps
// what it had.
TEST(LevelSceneFiles, FirstLevelLostWhenLeftAlone) {
    TestGame game;
    game.setFps(4);
    game.profile().setInt("PlayerMoney", 120);
    game.load("GameLevel-01");
    game.startLevel();
    game.seconds(255);
    EXPECT_TRUE(game.level().gameIsFinished);
    EXPECT_FALSE(game.level().gameIsWon);
    EXPECT_TRUE(game.find("FinishPlane") != nullptr);
    EXPECT_EQ(game.profile().getInt("PlayerMoney"), 120);
    EXPECT_FALSE(game.profile().hasKey("userLevelAdvance"));
}

// The shipped result panel's buttons are the nearest thing under a tap and
// leave the level a second later.
TEST(LevelSceneFiles, ResultPanelButtonsLeaveTheLevel) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"MenuBtn", "Menu"}, Case{"RestartBtn", "GameLevel-02"},
                          Case{"NextLevelBtn", "Map"}}) {
        SCOPED_TRACE(c.button);
        TestGame game;
        game.addScene("Menu", R"({"objects": []})");
        game.addScene("Map", R"({"objects": []})");
        game.load("GameLevel-02");
        game.startLevel();
        game.key(engine::Key::M);
        game.frame();
        ASSERT_TRUE(game.level().gameIsWon);

        game.tapObject(c.button);
        game.seconds(1.1f);
        EXPECT_EQ(game.engine().scenes().activeName(), c.scene);
        if (std::string(c.scene) == "GameLevel-02") {
            EXPECT_FALSE(game.level().gameIsFinished);
        }
    }
}

// The factory levels as shipped: an egg baked into bread, and in level 4 the
// bread into cake, each output collected from below its building, count for
// their missions.
TEST(LevelSceneFiles, BakedGoodsCountForTheirMissions) {
    struct Case {
        const char* scene;
        std::vector<const char*> factories;  // run in turn, each output collected
        game::ProductId missionProduct;
    };
    const Case cases[] = {{"GameLevel-03", {"Bakery"}, game::product::bread},
                          {"GameLevel-04", {"Bakery", "CakeShop"}, game::product::cake}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TestGame game(6);
        game.load(c.scene);
        game.startLevel();
        game.store(game::product::egg);
        auto* level = game.component<GameController>("GameController");
        const auto& mission = level->missions.front();
        EXPECT_EQ(level->resolveMissionCurrentInventory(mission), 0);
        for (const char* name : c.factories) {
            SCOPED_TRACE(name);
            game.frame();
            game.tapObject(name);
            auto* factory = game.component<game::FactoryController>(name);
            ASSERT_TRUE(factory->isWorking);
            game.seconds(1.2f + factory->productionTime);
            ASSERT_FALSE(factory->isWorking);
            engine::GameObject* output = nullptr;
            for (auto* p : game.engine().scene().findAllWithTag("Product")) {
                if (p->name().starts_with("FactoryProduct-")) output = p;
            }
            ASSERT_NE(output, nullptr);
            game.tapObject(output->name());
            game.seconds(1);
        }
        EXPECT_EQ(game.level().storehouse.count(game::ProductId{c.missionProduct}), 1);
        EXPECT_EQ(level->resolveMissionCurrentInventory(mission), 1);
        EXPECT_EQ(game.component<engine::TextLabel>("Current")->text, "1");
    }
}

// The career's layout: every level has animals placed its own way (at most
// half of them where one stood in any other level, none on top of each
// other; sixty levels share one paddock), and its factories
// stand apart from each other and outside the planting area, so a tap meant
// for the grass never starts a factory.
TEST(LevelSceneFiles, LevelsHaveTheirOwnAnimalSpotsAndFactoriesClearOfThePlanting) {
    struct Spot {
        std::string level;
        engine::Vec3 at;
    };
    std::vector<Spot> spots;
    TestGame list;
    for (const std::string& scene : list.engine().scenes().buildList()) {
        if (!scene.starts_with("GameLevel-")) continue;
        SCOPED_TRACE(scene);
        TestGame game;
        game.load(scene);
        engine::Scene& live = game.engine().scene();
        std::vector<engine::Vec3> mine;
        for (const char* tag : {"Chicken", "Cow"}) {
            for (engine::GameObject* animal : live.findAllWithTag(tag)) {
                const engine::Vec3 at = animal->transform().position();
                for (const engine::Vec3& other : mine)
                    EXPECT_GE(engine::Vec3::distance(at, other), 0.6f) << animal->name();
                mine.push_back(at);
            }
        }
        std::map<std::string, std::size_t> shared;  // by earlier level: my animals on its spots
        for (const engine::Vec3& at : mine) {
            std::set<std::string> levels;
            for (const Spot& s : spots)
                if (std::hypot(at.x - s.at.x, at.y - s.at.y) < 0.3f) levels.insert(s.level);
            for (const std::string& level : levels) ++shared[level];
        }
        for (const auto& [level, count] : shared)
            EXPECT_LE(count * 2, mine.size()) << "the animals stand as they stood in " << level;
        for (const engine::Vec3& at : mine) spots.push_back({scene, at});

        auto* controller = live.findWithTag("GameController")->getComponent<GameController>();
        std::vector<std::pair<engine::Vec3, engine::Vec3>> boxes;
        for (const auto& o : live.objects()) {
            if (!o->getComponent<game::FactoryController>()) continue;
            auto* box = o->getComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr) << o->name();
            engine::Vec3 min, max;
            box->worldBounds(min, max);
            const bool inPlanting =
                min.x < controller->plantLimitRight && max.x > controller->plantLimitLeft &&
                min.y < controller->plantLimitUp && max.y > controller->plantLimitDown;
            EXPECT_FALSE(inPlanting) << o->name() << " reaches into the planting area";
            for (const auto& [otherMin, otherMax] : boxes) {
                const bool overlap = min.x < otherMax.x && max.x > otherMin.x &&
                                     min.y < otherMax.y && max.y > otherMin.y;
                EXPECT_FALSE(overlap) << o->name() << " overlaps another factory";
            }
            boxes.emplace_back(min, max);
        }
    }
    EXPECT_GE(spots.size(), 60u * 3);
}

// Every level's result panel is the shared one: no level moves or sizes its
// parts (the status picture once sat in one level's panel corner).
TEST(LevelSceneFiles, EveryResultPanelIsLaidOutAsTheSharedOne) {
    std::ifstream in(std::string(FARM_SOURCE_DIR) + "/assets/templates/ResultPanel.json");
    const nlohmann::json panel = nlohmann::json::parse(in);
    TestGame list;
    for (const std::string& scene : list.engine().scenes().buildList()) {
        if (!scene.starts_with("GameLevel-")) continue;
        SCOPED_TRACE(scene);
        TestGame game;
        game.load(scene);
        engine::GameObject* plane = game.findAny("FinishPlane");
        ASSERT_NE(plane, nullptr);
        for (const nlohmann::json& part : panel["object"]["children"]) {
            const std::string name = part["name"];
            engine::GameObject* mine = nullptr;
            for (engine::Transform* child : plane->transform().children())
                if (child->gameObject().name() == name) mine = &child->gameObject();
            ASSERT_NE(mine, nullptr) << name;
            for (const char* field : {"position", "scale"}) {
                if (!part.contains(field)) continue;
                const engine::Vec3 mineValue = std::string(field) == "position"
                                                   ? mine->transform().localPosition()
                                                   : mine->transform().localScale();
                const float want[3] = {part[field][0], part[field][1], part[field][2]};
                EXPECT_NEAR(mineValue.x, want[0], 1e-4f) << name << " " << field;
                EXPECT_NEAR(mineValue.y, want[1], 1e-4f) << name << " " << field;
                EXPECT_NEAR(mineValue.z, want[2], 1e-4f) << name << " " << field;
            }
        }
    }
}

// A shipped level with one name misspelt in what it changes of its base stops
// loading, naming the file, the object and the name, rather than adding a new
// object and leaving the real one unchanged: the level's own change of its
// controller misspelt, and a change of a result panel's part planted in it.
TEST(LevelSceneFiles, AMisspeltNameInAShippedLevelStopsItsLoad) {
    std::ifstream in(std::string(FARM_TEST_ASSET_DIR) + "/scenes/GameLevel-04.json");
    const nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(in);
    ASSERT_TRUE(shipped.contains("changes"));
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> plant;
        const char* object;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {"the controller's name",
         [](nlohmann::ordered_json& level) { level["changes"][0]["name"] = "GameControler"; },
         "GameControler", "changes[0].name", "the base has no object \"GameControler\" to change"},
        {"a part of the result panel",
         [](nlohmann::ordered_json& level) {
             level["changes"].push_back(
                 {{"name", "FinishPlane"},
                  {"children", {{{"name", "LevelStatsu"}, {"active", false}}}}});
         },
         "FinishPlane", "children[0].name", "no child \"LevelStatsu\" to change"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::ordered_json planted = shipped;
        c.plant(planted);
        TestGame game;
        game.addScene("GameLevel-04", planted.dump());
        try {
            game.load("GameLevel-04");
            ADD_FAILURE() << "loaded without an error";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.file(), "scenes/GameLevel-04.json");
            EXPECT_EQ(e.object(), c.object);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
